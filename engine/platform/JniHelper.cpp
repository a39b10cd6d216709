/*
 * Gives native code its way into Java. The VM pointer stored by setJavaVM is the one piece of
 * state shared by all threads; until it is set, getEnv returns null and lookups and conversions
 * fail early. The lookup and both string conversions start from getEnv, which attaches the calling
 * thread if necessary. Local references and environments belong to one thread, so a filled
 * JniMethodInfo has to be used and destroyed on the thread that filled it.
 */
#include "engine/platform/JniHelper.h"

#include <atomic>
#include <utility>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Atomic because one thread may store the VM while others read it in getEnv.
std::atomic<JavaVM*> gJavaVM{nullptr};

// Detaches, at thread exit, a thread that getEnv attached.
struct AttachedThread {
    JavaVM* vm = nullptr;
    // vm stays null unless getEnv attached this thread, so threads that Java itself started are
    // never detached from here.
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};

// Deletes one local reference when the scope ends.
class LocalRef {
  public:
    LocalRef(JNIEnv* env, jobject ref) : env_(env), ref_(ref) {}
    ~LocalRef() {
        if (ref_) env_->DeleteLocalRef(ref_);
    }
    // A copy would delete the same reference a second time.
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    jobject get() const { return ref_; }

  private:
    JNIEnv* env_;
    jobject ref_;
};

// Returns a new local reference, which both callers wrap in a LocalRef.
jstring utf8Name(JNIEnv* env) {
    return env->NewStringUTF("UTF-8");
}

}  // namespace

JniMethodInfo::~JniMethodInfo() {
    reset();
}

// Empties the source, so its destructor finds no class reference and only the new owner deletes
// it.
JniMethodInfo::JniMethodInfo(JniMethodInfo&& other) noexcept
    : env(std::exchange(other.env, nullptr)),
      classID(std::exchange(other.classID, nullptr)),
      methodID(std::exchange(other.methodID, nullptr)) {}

JniMethodInfo& JniMethodInfo::operator=(JniMethodInfo&& other) noexcept {
    if (this != &other) {
        // The reference already held is deleted before it is overwritten; the self-check above
        // keeps this from wiping the object's own values.
        reset();
        env = std::exchange(other.env, nullptr);
        classID = std::exchange(other.classID, nullptr);
        methodID = std::exchange(other.methodID, nullptr);
    }
    return *this;
}

void JniMethodInfo::reset() {
    if (env && classID) env->DeleteLocalRef(classID);
    env = nullptr;
    classID = nullptr;
    methodID = nullptr;
}

void JniHelper::setJavaVM(JavaVM* vm) {
    gJavaVM.store(vm);
}

JavaVM* JniHelper::getJavaVM() {
    return gJavaVM.load();
}

JNIEnv* JniHelper::getEnv() {
    JavaVM* vm = getJavaVM();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    const jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    // This is also the path of later calls on a thread attached below, so a thread attaches only
    // once.
    if (state == JNI_OK) return env;
    if (state != JNI_EDETACHED) {
        log("JniHelper: GetEnv failed (%d)", static_cast<int>(state));
        return nullptr;
    }
    JavaVMAttachArgs args{JNI_VERSION_1_4, const_cast<char*>("engine-native"), nullptr};
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        log("JniHelper: cannot attach the thread to the Java VM");
        return nullptr;
    }
    // Constructed only when control first gets here, that is, on threads this function attached;
    // its destructor runs at thread exit.
    thread_local AttachedThread attached;
    attached.vm = vm;
    return env;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& out, const char* className, const char* methodName,
                                    const char* signature) {
    // Emptying out first means that every false return leaves it without a class or method.
    out.reset();
    JNIEnv* env = getEnv();
    if (!env || !className || !methodName || !signature) return false;
    jclass cls = env->FindClass(className);
    if (!cls) {
        // A failed FindClass leaves an exception pending, which would otherwise surface in the
        // caller's next JNI call.
        env->ExceptionClear();
        return false;
    }
    jmethodID method = env->GetStaticMethodID(cls, methodName, signature);
    if (!method) {
        env->ExceptionClear();
        env->DeleteLocalRef(cls);
        return false;
    }
    // From here out owns cls, so this path does not delete it as the failed method lookup does.
    out.env = env;
    out.classID = cls;
    out.methodID = method;
    return true;
}

std::string JniHelper::jstring2string(jstring text) {
    JNIEnv* env = getEnv();
    if (!env || !text) return {};
    LocalRef stringClass(env, env->GetObjectClass(text));
    jmethodID getBytes =
        env->GetMethodID(static_cast<jclass>(stringClass.get()), "getBytes", "(Ljava/lang/String;)[B");
    if (!getBytes) {
        clearPendingException(env);
        return {};
    }
    LocalRef charset(env, utf8Name(env));
    LocalRef bytes(env, env->CallObjectMethod(text, getBytes, charset.get()));
    // The exception check comes first so that a throwing getBytes is logged and cleared, not just
    // seen as a null result.
    if (clearPendingException(env) || !bytes.get()) return {};
    const auto array = static_cast<jbyteArray>(bytes.get());
    const jsize length = env->GetArrayLength(array);
    std::string result(static_cast<size_t>(length), '\0');
    if (length > 0) env->GetByteArrayRegion(array, 0, length, reinterpret_cast<jbyte*>(result.data()));
    return result;
}

// Builds the string from a byte array with new String(bytes, "UTF-8"), because NewStringUTF
// expects modified UTF-8, which encodes NUL and characters beyond the BMP differently. U+1F600,
// for example, is four bytes in text, goes into a four-byte array and becomes two Java chars.
jstring JniHelper::string2jstring(const std::string& text) {
    JNIEnv* env = getEnv();
    if (!env) return nullptr;
    const auto length = static_cast<jsize>(text.size());
    LocalRef bytes(env, env->NewByteArray(length));
    if (!bytes.get()) {
        clearPendingException(env);
        return nullptr;
    }
    const auto array = static_cast<jbyteArray>(bytes.get());
    env->SetByteArrayRegion(array, 0, length, reinterpret_cast<const jbyte*>(text.data()));
    LocalRef stringClass(env, env->FindClass("java/lang/String"));
    jmethodID construct = stringClass.get() ? env->GetMethodID(static_cast<jclass>(stringClass.get()),
                                                               "<init>", "([BLjava/lang/String;)V")
                                            : nullptr;
    if (!construct) {
        clearPendingException(env);
        return nullptr;
    }
    LocalRef charset(env, utf8Name(env));
    // Not wrapped in a LocalRef, since the reference has to outlive this function for the caller.
    jobject result = env->NewObject(static_cast<jclass>(stringClass.get()), construct, array, charset.get());
    if (clearPendingException(env)) return nullptr;
    return static_cast<jstring>(result);
}

bool JniHelper::clearPendingException(JNIEnv* env) {
    if (!env || !env->ExceptionCheck()) return false;
    LocalRef thrown(env, env->ExceptionOccurred());
    // The throwable is fetched first, because clearing forgets it, and cleared before FindClass,
    // which must not run with an exception pending.
    env->ExceptionClear();
    LocalRef objectClass(env, env->FindClass("java/lang/Object"));
    jmethodID toString = objectClass.get() ? env->GetMethodID(static_cast<jclass>(objectClass.get()),
                                                              "toString", "()Ljava/lang/String;")
                                           : nullptr;
    std::string description = "(no description)";
    if (toString && thrown.get()) {
        LocalRef text(env, env->CallObjectMethod(thrown.get(), toString));
        // toString can throw as well; that second exception is dropped and the placeholder
        // description is logged.
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
        } else if (text.get()) {
            const char* chars = env->GetStringUTFChars(static_cast<jstring>(text.get()), nullptr);
            if (chars) {
                description = chars;
                env->ReleaseStringUTFChars(static_cast<jstring>(text.get()), chars);
            }
        }
    } else {
        // Reached when Object or toString could not be looked up, which may have raised a new
        // exception.
        env->ExceptionClear();
    }
    log("JniHelper: Java exception: %s", description.c_str());
    return true;
}

}  // namespace engine
