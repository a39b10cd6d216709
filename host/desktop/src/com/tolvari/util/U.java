package com.tolvari.util;

import com.tolvari.desktop.DesktopServices;

/**
 * The host's call-outs, called by the library by name on the render thread. The ones the game uses
 * go to the desktop services; the ones it never reaches log and return.
 */
public final class U {
    private U() {}

    private static DesktopServices services() { return DesktopServices.current(); }

    // Used by the game.

    public static void initAppLovin() { services().initInterstitials(); }

    public static void showAppLovin() { services().showInterstitial(); }

    public static void loginFacebook() { services().loginFacebook(); }

    public static void logoutFacebook() { services().logoutFacebook(); }

    public static void feedback() { services().log("feedback screen opened"); }

    public static void rate() { services().log("store rating page opened"); }

    public static void updateUrl(String url) { services().openUrl("update", url); }

    public static void updateMe() { services().log("store page of the app opened"); }

    public static void bonusNotify(int seconds) { services().scheduleBonusReminder(seconds); }

    public static void openURL(String url) { services().openUrl("link", url); }

    public static void buyItem(String productAndPlayer) { services().buyItem(productAndPlayer); }

    public static String getUUID() { return services().deviceId(); }

    public static String getADID() { return services().advertisingId(); }

    public static String getAvatarPath() { return services().avatarPath(); }

    // Reachable by the library, never by the game.

    public static void buyProduct(int index) { services().unused("buyProduct", index); }

    public static void showRateDlg(int kind) { services().unused("showRateDlg", kind); }

    public static void umenOnEvent(String event) { services().unused("umenOnEvent", event); }

    public static void inviteFriend() { services().unused("inviteFriend"); }

    public static String getImei() {
        services().unused("getImei");
        return "";
    }

    public static String getExtPath() {
        services().unused("getExtPath");
        return "NONE";
    }

    public static void showUploadAvatar() { services().unused("showUploadAvatar"); }

    public static void uploadAvatarFinish() { services().unused("uploadAvatarFinish"); }

    public static void removeAvatars() { services().unused("removeAvatars"); }

    public static void doTapjoy() { services().unused("doTapjoy"); }

    public static void initTapjoy() { services().unused("initTapjoy"); }

    public static void showTapjoy() { services().unused("showTapjoy"); }

    public static void initSponsor() { services().unused("initSponsor"); }

    public static void showSponsor() { services().unused("showSponsor"); }

    public static void initSupersonicads() { services().unused("initSupersonicads"); }

    public static void showSupersonicads() { services().unused("showSupersonicads"); }

    public static void initAppflood() { services().unused("initAppflood"); }

    public static void initDNA() { services().unused("initDNA"); }

    public static void uploadDNAEvent() { services().unused("uploadDNAEvent"); }

    public static void addDNAEvent(String json) { services().unused("addDNAEvent", json); }

    public static void matPurchase(String amount) { services().unused("matPurchase", amount); }

    public static void adjustPurchase(String amount) { services().unused("adjustPurchase", amount); }

    public static void logError(String message) { services().unused("logError", message); }

    public static void emptyDir(String path) { services().unused("emptyDir", path); }

    public static void deleteFile(String path) { services().unused("deleteFile", path); }

    public static void inviteFriendsForCode(String code) { services().unused("inviteFriendsForCode", code); }

    public static String getEmails() {
        services().unused("getEmails");
        return "";
    }

    public static void stopVibrateEffect() { services().unused("stopVibrateEffect"); }

    public static void playVibrateEffect(String effect) { services().unused("playVibrateEffect", effect); }
}
