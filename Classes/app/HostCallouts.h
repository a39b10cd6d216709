// The call-outs to the host class com/tolvari/util/U: one free function per host method, named
// javaVoidM<name> (void, no arguments), javaSetM<name> (void, one argument) or javaGetM<name>
// (answers a string). Each logs "jni:<name>", looks the static method up by name and signature, and
// logs whether it exists; a missing method is skipped (a string answer is then empty).
//
// The tables below are the one list of host methods; tests walk them to check every signature.
#pragma once

#include <string>

inline constexpr char kHostCalloutClass[] = "com/tolvari/util/U";

// "()V"
#define SLOTS_HOST_VOID_METHODS(X)                                                                 \
    X(initAppLovin)                                                                                \
    X(showAppLovin)                                                                                \
    X(loginFacebook)                                                                               \
    X(logoutFacebook)                                                                              \
    X(feedback) X(rate) X(updateMe) X(inviteFriend) X(showUploadAvatar) X(uploadAvatarFinish)      \
        X(removeAvatars) X(doTapjoy) X(initTapjoy) X(showTapjoy) X(initSponsor) X(showSponsor)     \
            X(initSupersonicads) X(showSupersonicads) X(initAppflood) X(initDNA) X(uploadDNAEvent) \
                X(stopVibrateEffect)

// "(Ljava/lang/String;)V"
#define SLOTS_HOST_TEXT_METHODS(X)                                                        \
    X(updateUrl)                                                                          \
    X(openURL)                                                                            \
    X(buyItem)                                                                            \
    X(umenOnEvent)                                                                        \
    X(addDNAEvent) X(matPurchase) X(adjustPurchase) X(logError) X(emptyDir) X(deleteFile) \
        X(inviteFriendsForCode) X(playVibrateEffect)

// "(I)V"
#define SLOTS_HOST_INT_METHODS(X) X(bonusNotify) X(buyProduct) X(showRateDlg)

// "()Ljava/lang/String;"
#define SLOTS_HOST_STRING_METHODS(X) \
    X(getUUID) X(getADID) X(getAvatarPath) X(getImei) X(getExtPath) X(getEmails)

#define SLOTS_DECLARE_VOID_CALLOUT(name) void javaVoidM##name();
#define SLOTS_DECLARE_TEXT_CALLOUT(name) void javaSetM##name(const std::string& value);
#define SLOTS_DECLARE_INT_CALLOUT(name) void javaSetM##name(int value);
#define SLOTS_DECLARE_STRING_CALLOUT(name) std::string javaGetM##name();
SLOTS_HOST_VOID_METHODS(SLOTS_DECLARE_VOID_CALLOUT)
SLOTS_HOST_TEXT_METHODS(SLOTS_DECLARE_TEXT_CALLOUT)
SLOTS_HOST_INT_METHODS(SLOTS_DECLARE_INT_CALLOUT)
SLOTS_HOST_STRING_METHODS(SLOTS_DECLARE_STRING_CALLOUT)
#undef SLOTS_DECLARE_VOID_CALLOUT
#undef SLOTS_DECLARE_TEXT_CALLOUT
#undef SLOTS_DECLARE_INT_CALLOUT
#undef SLOTS_DECLARE_STRING_CALLOUT
