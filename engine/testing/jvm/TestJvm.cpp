/*
 * Starts a Java VM inside the test process and lets C++ tests call into it. boot() creates the VM,
 * keeps it in one process-wide record and hands it to JniHelper, through which env() then gets the
 * calling thread's environment; so boot() has to succeed before the other calls can do anything
 * useful. The static call helpers share one path that looks up the method, runs the call and turns
 * a pending exception into a failure result. The local reference count goes through JVMTI instead
 * and looks only at the calling thread.
 */
#include "engine/testing/jvm/TestJvm.h"

#include <jvmti.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/JniHelper.h"

namespace engine::testing {
namespace {

// The class path is kept beside the VM so that later boot() calls can be compared with what it was
// started with.
struct Booted {
    JavaVM* vm = nullptr;
    std::string classPath;
};

Booted& booted() {
    static Booted state;
    return state;
}

// Order is kept, since Java searches the entries from first to last: "a.jar" and "classes" give
// "a.jar:classes".
std::string joinClassPath(const std::vector<std::string>& entries) {
    std::string joined;
    for (const std::string& entry : entries) {
        if (!joined.empty()) joined += ':';
        joined += entry;
    }
    return joined;
}

// Only the exact value "1" switches the check on through the environment; "true" or an empty value
// does not.
bool checkJniWanted(const JvmOptions& options) {
    const char* flag = std::getenv("SLOTS_JVM_CHECK_JNI");
    return options.checkJni || (flag && std::strcmp(flag, "1") == 0);
}

JavaVM* create(const JvmOptions& options, const std::string& classPath) {
    std::vector<std::string> texts{"-Djava.class.path=" + classPath, "-Xss2m", "-Djava.awt.headless=true"};
    if (checkJniWanted(options)) texts.push_back("-Xcheck:jni");
    texts.insert(texts.end(), options.extraOptions.begin(), options.extraOptions.end());
    std::vector<JavaVMOption> vmOptions(texts.size());
    // The options hold raw pointers into texts, so texts must be complete before this loop and
    // must live until JNI_CreateJavaVM returns. Adding a string later could move the buffers and
    // leave the pointers dangling.
    for (size_t i = 0; i < texts.size(); ++i) vmOptions[i].optionString = texts[i].data();
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(vmOptions.size());
    args.options = vmOptions.data();
    // With JNI_FALSE a misspelt option makes the creation fail instead of being silently skipped.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        log("TestJvm: JNI_CreateJavaVM failed");
        return nullptr;
    }
    return vm;
}

// Looks the method up and hands it to `call`; false when absent.
template <typename Call>
bool withStatic(const char* className, const char* name, const char* signature, Call call) {
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, className, name, signature)) {
        log("TestJvm: no static method %s.%s%s", className, name, signature);
        return false;
    }
    call(info);
    // The call may leave a Java exception pending. It is cleared here, before the caller makes
    // further JNI calls, and reported as false.
    return !JniHelper::clearPendingException(info.env);
}

jint JNICALL countLocalRoot(jvmtiHeapReferenceKind kind, const jvmtiHeapReferenceInfo* info, jlong, jlong,
                            jlong, jlong*, jlong*, jint, void* userData) {
    auto* counter = static_cast<std::pair<jlong, long>*>(userData);
    // JVMTI reports the JNI local roots of all threads, so those of other threads are filtered out
    // by comparing thread ids.
    if (kind == JVMTI_HEAP_REFERENCE_JNI_LOCAL && info && info->jni_local.thread_id == counter->first) {
        ++counter->second;
    }
    return 0;  // roots only: never walk into the heap
}

jlong currentThreadId(JNIEnv* env) {
    jclass threadClass = env->FindClass("java/lang/Thread");
    jmethodID current = env->GetStaticMethodID(threadClass, "currentThread", "()Ljava/lang/Thread;");
    jmethodID getId = env->GetMethodID(threadClass, "getId", "()J");
    jobject thread = env->CallStaticObjectMethod(threadClass, current);
    JniHelper::clearPendingException(env);
    const jlong id = env->CallLongMethod(thread, getId);
    JniHelper::clearPendingException(env);
    // These references are given up before the count starts; otherwise the helper would add its
    // own to the result.
    env->DeleteLocalRef(thread);
    env->DeleteLocalRef(threadClass);
    return id;
}

}  // namespace

// The lock is held throughout creation, so two threads cannot both start a VM. If creation fails,
// vm stays null and the next call tries again.
JavaVM* TestJvm::boot(const JvmOptions& options) {
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    Booted& state = booted();
    const std::string classPath = joinClassPath(options.classPath);
    if (state.vm) {
        // Only the class path is compared, as joined text, so the same entries in another order
        // are logged as different. Other checkJni or extraOptions values in a later call have no
        // effect and are not logged.
        if (classPath != state.classPath) {
            log("TestJvm: the VM runs with class path %s, not %s", state.classPath.c_str(),
                classPath.c_str());
        }
        return state.vm;
    }
    state.vm = create(options, classPath);
    state.classPath = classPath;
    if (state.vm) JniHelper::setJavaVM(state.vm);
    return state.vm;
}

JavaVM* TestJvm::vm() {
    return booted().vm;
}

JNIEnv* TestJvm::env() {
    return vm() ? JniHelper::getEnv() : nullptr;
}

bool TestJvm::registerNatives(const char* className, const std::vector<JNINativeMethod>& methods) {
    JNIEnv* e = env();
    if (!e) return false;
    jclass cls = e->FindClass(className);
    if (!cls) {
        // A failed FindClass leaves an exception pending, which would upset the thread's next JNI
        // call.
        JniHelper::clearPendingException(e);
        return false;
    }
    const jint rc = e->RegisterNatives(cls, methods.data(), static_cast<jint>(methods.size()));
    e->DeleteLocalRef(cls);
    return rc == JNI_OK && !JniHelper::clearPendingException(e);
}

// The variadic arguments must match the JNI signature in number and type, as neither the compiler
// nor this code compares them.
bool TestJvm::callStaticVoid(const char* className, const char* name, const char* signature, ...) {
    va_list args;
    va_start(args, signature);
    const bool ok = withStatic(className, name, signature, [&](JniMethodInfo& info) {
        info.env->CallStaticVoidMethodV(info.classID, info.methodID, args);
    });
    va_end(args);
    return ok;
}

jint TestJvm::callStaticInt(const char* className, const char* name, const char* signature, ...) {
    va_list args;
    va_start(args, signature);
    jint result = 0;
    const bool ok = withStatic(className, name, signature, [&](JniMethodInfo& info) {
        result = info.env->CallStaticIntMethodV(info.classID, info.methodID, args);
    });
    va_end(args);
    // After an exception the returned value means nothing, so it is replaced by 0. A caller cannot
    // tell this from a method that really returned 0.
    return ok ? result : 0;
}

jboolean TestJvm::callStaticBoolean(const char* className, const char* name, const char* signature, ...) {
    va_list args;
    va_start(args, signature);
    jboolean result = JNI_FALSE;
    const bool ok = withStatic(className, name, signature, [&](JniMethodInfo& info) {
        result = info.env->CallStaticBooleanMethodV(info.classID, info.methodID, args);
    });
    va_end(args);
    return ok ? result : JNI_FALSE;
}

std::string TestJvm::callStaticString(const char* className, const char* name, const char* signature, ...) {
    va_list args;
    va_start(args, signature);
    std::string result;
    withStatic(className, name, signature, [&](JniMethodInfo& info) {
        jobject text = info.env->CallStaticObjectMethodV(info.classID, info.methodID, args);
        // No string may be read while an exception is pending. Leaving early keeps result empty,
        // and withStatic() then clears the exception.
        if (info.env->ExceptionCheck()) return;
        result = JniHelper::jstring2string(static_cast<jstring>(text));
        // Released at once, so repeated calls do not pile up local references or raise
        // countLocalReferences().
        if (text) info.env->DeleteLocalRef(text);
    });
    va_end(args);
    return result;
}

long TestJvm::countLocalReferences() {
    JavaVM* javaVm = vm();
    JNIEnv* e = env();
    jvmtiEnv* jvmti = nullptr;
    if (!javaVm || !e || javaVm->GetEnv(reinterpret_cast<void**>(&jvmti), JVMTI_VERSION_1_2) != JNI_OK) {
        return -1;
    }
    jvmtiCapabilities capabilities{};
    // FollowReferences requires this capability, although nothing is tagged here.
    capabilities.can_tag_objects = 1;
    std::pair<jlong, long> counter{currentThreadId(e), 0};
    jvmtiHeapCallbacks callbacks{};
    callbacks.heap_reference_callback = countLocalRoot;
    const bool counted =
        jvmti->AddCapabilities(&capabilities) == JVMTI_ERROR_NONE &&
        jvmti->FollowReferences(0, nullptr, nullptr, &callbacks, &counter) == JVMTI_ERROR_NONE;
    // The JVMTI environment is obtained anew by each call, so it is disposed of whether or not the
    // count worked.
    jvmti->DisposeEnvironment();
    return counted ? counter.second : -1;
}

}  // namespace engine::testing
