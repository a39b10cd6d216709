// The exports of host class C: convert the host's strings, hand over to PlatformAPI, convert back.
#include "app/HostExports.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "app/PlatformAPI.h"
#include "engine/platform/JniHelper.h"
#include "engine/platform/Session.h"
#include "engine/platform/SessionTape.h"

namespace {

std::string text(jstring value) {
    return engine::JniHelper::jstring2string(value);
}

// A new local reference the JVM takes over as the native method's result.
jstring answer(const std::string& value) {
    return engine::JniHelper::string2jstring(value);
}

// The entries that change the game's state or take readings (the pay URLs read the lobby address)
// reach it as host events, so a session can record them and a replay can give them again at their
// frame.
std::string deliver(const char* name, std::vector<std::string> args, std::vector<size_t> secretArgs = {}) {
    installSessionHooks();
    engine::SessionInput event;
    event.kind = engine::SessionInput::Kind::HostEvent;
    event.name = name;
    event.args = std::move(args);
    event.secretArgs = std::move(secretArgs);
    return engine::session().input(event);
}

const std::string& argument(const std::vector<std::string>& args, size_t index) {
    static const std::string none;
    return index < args.size() ? args[index] : none;
}

}  // namespace

void installSessionHooks() {
    static const bool installed = [] {
        engine::setHostEventHandler("uploadAvatar", [](const std::vector<std::string>& args) {
            PlatformAPI::uplodAvatar(std::atoi(argument(args, 0).c_str()), argument(args, 1));
            return std::string();
        });
        engine::setHostEventHandler("androidPaymentSucceed", [](const std::vector<std::string>& args) {
            PlatformAPI::googlePayFinish(argument(args, 0));
            return std::string();
        });
        engine::setHostEventHandler("getGooglePayUrl", [](const std::vector<std::string>& args) {
            return PlatformAPI::getGooglePayUrl(argument(args, 0), argument(args, 1));
        });
        engine::setHostEventHandler("getAmazonPayUrl", [](const std::vector<std::string>& args) {
            return PlatformAPI::getAmazonPayUrl(argument(args, 0), argument(args, 1));
        });
        engine::setHostEventHandler("fbloginsuccess", [](const std::vector<std::string>& args) {
            PlatformAPI::facebookLoginSuccess(argument(args, 0));
            return std::string();
        });
        engine::setHostEventHandler("fbloginfailed", [](const std::vector<std::string>&) {
            PlatformAPI::facebookLoginFailed();
            return std::string();
        });
        // The facebook access token in query strings, the store's purchase token in its answer.
        engine::addSecretName("at");
        engine::addSecretName("purchaseToken");
        return true;
    }();
    (void)installed;
}

extern "C" {

JNIEXPORT jstring JNICALL Java_com_tolvari_util_C_k(JNIEnv*, jclass) {
    return answer(PlatformAPI::storePublicKey());
}

JNIEXPORT void JNICALL Java_com_tolvari_util_C_uploadAvatar(JNIEnv*, jclass, jint status, jstring path) {
    deliver("uploadAvatar", {std::to_string(status), text(path)});
}

JNIEXPORT void JNICALL Java_com_tolvari_util_C_androidPaymentSucceed(JNIEnv*, jclass, jstring json) {
    deliver("androidPaymentSucceed", {text(json)});
}

JNIEXPORT void JNICALL Java_com_tolvari_util_C_fbloginsuccess(JNIEnv*, jclass, jstring token) {
    deliver("fbloginsuccess", {text(token)}, {0});
}

JNIEXPORT void JNICALL Java_com_tolvari_util_C_fbloginfailed(JNIEnv*, jclass) {
    deliver("fbloginfailed", {});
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
    return answer(deliver("getGooglePayUrl", {text(data), text(signature)}));
}

JNIEXPORT jstring JNICALL Java_com_tolvari_util_C_getAmazonPayUrl(JNIEnv*, jclass, jstring data,
                                                                  jstring userId) {
    return answer(deliver("getAmazonPayUrl", {text(data), text(userId)}));
}

}  // extern "C"
