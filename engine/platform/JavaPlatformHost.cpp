/*
 * Forwards message boxes and end requests to static Java methods. Each call looks its method up
 * afresh, falls back to a log line when the lookup fails, and clears whatever the Java side threw.
 */
#include "engine/platform/JavaPlatformHost.h"

#include "engine/base/Log.h"
#include "engine/platform/JniHelper.h"

namespace engine {

void JavaPlatformHost::showMessageBox(const std::string& title, const std::string& message) {
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, kHelperClass, "showMessageBox",
                                        "(Ljava/lang/String;Ljava/lang/String;)V")) {
        log("message box \"%s\": %s (the host has no EngineHelper.showMessageBox)", title.c_str(),
            message.c_str());
        return;
    }
    jstring javaTitle = JniHelper::string2jstring(title);
    jstring javaMessage = JniHelper::string2jstring(message);
    info.env->CallStaticVoidMethod(info.classID, info.methodID, javaTitle, javaMessage);
    // Most JNI calls are not allowed while an exception is pending, so it is cleared before native
    // code goes on.
    JniHelper::clearPendingException(info.env);
    // On a natively attached thread no return to Java frees local references, so they are deleted
    // here; a failed conversion leaves null.
    if (javaTitle) info.env->DeleteLocalRef(javaTitle);
    if (javaMessage) info.env->DeleteLocalRef(javaMessage);
}

void JavaPlatformHost::terminateProcess() {
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, kHelperClass, "terminateProcess", "()V")) {
        log("end of the process requested (the host has no EngineHelper.terminateProcess)");
        return;
    }
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    JniHelper::clearPendingException(info.env);
}

}  // namespace engine
