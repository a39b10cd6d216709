package com.tolvari.util;

/** The game's natives that the host calls, always on the render thread. */
public final class C {
    private C() {}

    /** The store's public key (Base64) used to check purchase signatures. */
    public static native String k();

    public static native void uploadAvatar(int status, String path);

    /** The verification server's JSON answer after a purchase. */
    public static native void androidPaymentSucceed(String json);

    public static native void fbloginsuccess(String token);

    public static native void fbloginfailed();

    public static native String uid();

    public static native String clickRate();

    public static native String activeRate();

    public static native String getGooglePayUrl(String data, String signature);

    public static native String getAmazonPayUrl(String data, String userId);
}
