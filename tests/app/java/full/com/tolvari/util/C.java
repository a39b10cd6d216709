package com.tolvari.util;

// The library's exports, declared as the host declares them.
public final class C {
    private C() {}

    public static native String k();
    public static native void uploadAvatar(int status, String path);
    public static native void androidPaymentSucceed(String json);
    public static native void fbloginsuccess(String token);
    public static native void fbloginfailed();
    public static native String uid();
    public static native String clickRate();
    public static native String activeRate();
    public static native String getGooglePayUrl(String data, String signature);
    public static native String getAmazonPayUrl(String data, String userId);
}
