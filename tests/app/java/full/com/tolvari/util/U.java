package com.tolvari.util;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

// A test host with every call-out method: each call is recorded as "name(argument)"; string methods
// answer what the test set with answer(), or null.
public final class U {
    private static final List<String> calls = new ArrayList<>();
    private static final Map<String, String> answers = new HashMap<>();

    private U() {}

    public static synchronized String takeCalls() {
        String joined = String.join("\n", calls);
        calls.clear();
        return joined;
    }

    public static synchronized void answer(String method, String value) {
        answers.put(method, value);
    }

    private static synchronized void record(String method, Object argument) {
        calls.add(method + "(" + (argument == null ? "" : argument.toString()) + ")");
    }

    private static synchronized String reply(String method) {
        record(method, null);
        return answers.get(method);
    }

    public static void initAppLovin() { record("initAppLovin", null); }
    public static void showAppLovin() { record("showAppLovin", null); }
    public static void loginFacebook() { record("loginFacebook", null); }
    public static void logoutFacebook() { record("logoutFacebook", null); }
    public static void feedback() { record("feedback", null); }
    public static void rate() { record("rate", null); }
    public static void updateMe() { record("updateMe", null); }
    public static void inviteFriend() { record("inviteFriend", null); }
    public static void showUploadAvatar() { record("showUploadAvatar", null); }
    public static void uploadAvatarFinish() { record("uploadAvatarFinish", null); }
    public static void removeAvatars() { record("removeAvatars", null); }
    public static void doTapjoy() { record("doTapjoy", null); }
    public static void initTapjoy() { record("initTapjoy", null); }
    public static void showTapjoy() { record("showTapjoy", null); }
    public static void initSponsor() { record("initSponsor", null); }
    public static void showSponsor() { record("showSponsor", null); }
    public static void initSupersonicads() { record("initSupersonicads", null); }
    public static void showSupersonicads() { record("showSupersonicads", null); }
    public static void initAppflood() { record("initAppflood", null); }
    public static void initDNA() { record("initDNA", null); }
    public static void uploadDNAEvent() { record("uploadDNAEvent", null); }
    public static void stopVibrateEffect() { record("stopVibrateEffect", null); }

    public static void updateUrl(String url) { record("updateUrl", url); }
    public static void openURL(String url) { record("openURL", url); }
    public static void buyItem(String item) { record("buyItem", item); }
    public static void umenOnEvent(String event) { record("umenOnEvent", event); }
    public static void addDNAEvent(String json) { record("addDNAEvent", json); }
    public static void matPurchase(String value) { record("matPurchase", value); }
    public static void adjustPurchase(String value) { record("adjustPurchase", value); }
    public static void logError(String text) { record("logError", text); }
    public static void emptyDir(String path) { record("emptyDir", path); }
    public static void deleteFile(String path) { record("deleteFile", path); }
    public static void inviteFriendsForCode(String code) { record("inviteFriendsForCode", code); }
    public static void playVibrateEffect(String name) { record("playVibrateEffect", name); }

    public static void bonusNotify(int seconds) { record("bonusNotify", seconds); }
    public static void buyProduct(int product) { record("buyProduct", product); }
    public static void showRateDlg(int kind) { record("showRateDlg", kind); }

    public static String getUUID() { return reply("getUUID"); }
    public static String getADID() { return reply("getADID"); }
    public static String getAvatarPath() { return reply("getAvatarPath"); }
    public static String getImei() { return reply("getImei"); }
    public static String getExtPath() { return reply("getExtPath"); }
    public static String getEmails() { return reply("getEmails"); }
}
