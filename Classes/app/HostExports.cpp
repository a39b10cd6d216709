// The exports of host class C: convert the host's strings, hand over to PlatformAPI, convert back.
#include "app/HostExports.h"

#include <string>

#include "app/PlatformAPI.h"
#include "engine/platform/JniHelper.h"

namespace {

std::string text(jstring value) {
    return engine::JniHelper::jstring2string(value);
}

// A new local reference the JVM takes over as the native method's result.
jstring answer(const std::string& value) {
    return engine::JniHelper::string2jstring(value);
}

}  // namespace

extern "C" {

JNIEXPORT jstring JNICALL Java_com_tolvari_util_C_k(JNIEnv*, jclass) {
    return answer(PlatformAPI::storePublicKey());
}

JNIEXPORT void JNICALL Java_com_tolvari_util_C_uploadAvatar(JNIEnv*, jclass, jint status, jstring path) {
    PlatformAPI::uplodAvatar(status, text(path));
}

JNIEXPORT void JNICALL Java_com_tolvari_util_C_androidPaymentSucceed(JNIEnv*, jclass, jstring json) {
    PlatformAPI::googlePayFinish(text(json));
}

JNIEXPORT void JNICALL Java_com_tolvari_util_C_fbloginsuccess(JNIEnv*, jclass, jstring token) {
    PlatformAPI::facebookLoginSuccess(text(token));
}

JNIEXPORT void JNICALL Java_com_tolvari_util_C_fbloginfailed(JNIEnv*, jclass) {
    PlatformAPI::facebookLoginFailed();
}

JNIEXPORT jstring JNICALL Java_com_tolvari_util_C_uid(JNIEnv*, jclass) {
    return answer(PlatformAPI::getUserId());
}

JNIEXPORT jstring JNICALL Java_com_tolvari_util_C_clickRate(JNIEnv*, jclass) {
    return answer(PlatformAPI::getClickRate());
}

JNIEXPORT jstring JNICALL Java_com_tolvari_util_C_activeRate(JNIEnv*, jclass) {
    return answer(PlatformAPI::getActiveRate());
}

JNIEXPORT jstring JNICALL Java_com_tolvari_util_C_getGooglePayUrl(JNIEnv*, jclass, jstring data,
                                                                  jstring signature) {
    return answer(PlatformAPI::getGooglePayUrl(text(data), text(signature)));
}

JNIEXPORT jstring JNICALL Java_com_tolvari_util_C_getAmazonPayUrl(JNIEnv*, jclass, jstring data,
                                                                  jstring userId) {
    return answer(PlatformAPI::getAmazonPayUrl(text(data), text(userId)));
}

}  // extern "C"
