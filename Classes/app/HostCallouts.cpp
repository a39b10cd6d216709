// The call-out pattern, shared by every host method: log, look up, call when found, log the end.
#include "app/HostCallouts.h"

#include <functional>

#include "engine/base/Log.h"
#include "engine/platform/JniHelper.h"
#include "engine/platform/Session.h"

namespace {

// JNI descriptors: argument types in parentheses, then the return type. The lookup matches them
// exactly, so they must agree with the Java declarations.
constexpr char kVoidSignature[] = "()V";
constexpr char kTextSignature[] = "(Ljava/lang/String;)V";
constexpr char kIntSignature[] = "(I)V";
constexpr char kStringSignature[] = "()Ljava/lang/String;";

// Logs the name and whether the method exists; runs `call` only when it does. The session sees
// every call-out (a recording keeps its answer, a replay gives it without asking the host).
std::string withHostMethod(const char* name, const char* signature, const std::string& argument,
                           const std::function<std::string(engine::JniMethodInfo&)>& call) {
    // Logged outside the lambda, so the name appears even when the session answers without running
    // it.
    engine::log("jni:%s", name);
    return engine::session().hostCall(name, argument, [&]() -> std::string {
        engine::JniMethodInfo info;
        if (!engine::JniHelper::getStaticMethodInfo(info, kHostCalloutClass, name, signature)) {
            engine::log("jni:此函数不存在");
            return std::string();
        }
        engine::log("jni:此函数存在");
        std::string answer = call(info);
        // For the void call-outs this is the only check for a Java exception; JNI permits few
        // calls while one is pending.
        engine::JniHelper::clearPendingException(info.env);
        return answer;
    });
}

void callVoid(const char* name) {
    withHostMethod(name, kVoidSignature, "", [](engine::JniMethodInfo& info) {
        info.env->CallStaticVoidMethod(info.classID, info.methodID);
        return std::string();
    });
    engine::log("jni-java函数执行完毕");
}

void callText(const char* name, const std::string& value) {
    withHostMethod(name, kTextSignature, value, [&value](engine::JniMethodInfo& info) {
        jstring text = engine::JniHelper::string2jstring(value);
        info.env->CallStaticVoidMethod(info.classID, info.methodID, text);
        // DeleteLocalRef is among the calls JNI allows with an exception pending, so the reference
        // can go before withHostMethod checks for one.
        info.env->DeleteLocalRef(text);
        return std::string();
    });
    engine::log("jni-java函数执行完毕");
}

void callInt(const char* name, int value) {
    // The session gets the number as text, while Java receives the int itself.
    withHostMethod(name, kIntSignature, std::to_string(value), [value](engine::JniMethodInfo& info) {
        info.env->CallStaticVoidMethod(info.classID, info.methodID, jint(value));
        return std::string();
    });
    engine::log("jni-java函数执行完毕");
}

std::string callString(const char* name) {
    return withHostMethod(name, kStringSignature, "", [](engine::JniMethodInfo& info) {
        auto text = static_cast<jstring>(info.env->CallStaticObjectMethod(info.classID, info.methodID));
        // Checked before text is used, because the result means nothing after an exception. The
        // answer is then empty, as for a missing method.
        if (engine::JniHelper::clearPendingException(info.env)) return std::string();
        std::string answer = engine::JniHelper::jstring2string(text);
        info.env->DeleteLocalRef(text);
        return answer;
    });
}

}  // namespace

// One table entry gives both names: initDNA defines javaVoidMinitDNA() and looks up "initDNA", so
// entries must be spelled exactly as the Java methods are.
#define SLOTS_DEFINE_VOID_CALLOUT(name) \
    void javaVoidM##name() {            \
        callVoid(#name);                \
    }
#define SLOTS_DEFINE_TEXT_CALLOUT(name)             \
    void javaSetM##name(const std::string& value) { \
        callText(#name, value);                     \
    }
#define SLOTS_DEFINE_INT_CALLOUT(name) \
    void javaSetM##name(int value) {   \
        callInt(#name, value);         \
    }
#define SLOTS_DEFINE_STRING_CALLOUT(name) \
    std::string javaGetM##name() {        \
        return callString(#name);         \
    }
// Expanded outside the unnamed namespace, so the functions have external linkage and match the
// declarations the header makes from the same tables.
SLOTS_HOST_VOID_METHODS(SLOTS_DEFINE_VOID_CALLOUT)
SLOTS_HOST_TEXT_METHODS(SLOTS_DEFINE_TEXT_CALLOUT)
SLOTS_HOST_INT_METHODS(SLOTS_DEFINE_INT_CALLOUT)
SLOTS_HOST_STRING_METHODS(SLOTS_DEFINE_STRING_CALLOUT)
