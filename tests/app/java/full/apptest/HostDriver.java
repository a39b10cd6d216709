package apptest;

import com.tolvari.util.C;

// Calls the library's exports from Java code, the way the host does.
public final class HostDriver {
    private HostDriver() {}

    public static String key() { return C.k(); }
    public static void uploadAvatar(int status, String path) { C.uploadAvatar(status, path); }
    public static void paymentSucceeded(String json) { C.androidPaymentSucceed(json); }
    public static void facebookSucceeded(String token) { C.fbloginsuccess(token); }
    public static void facebookFailed() { C.fbloginfailed(); }
    public static String uid() { return C.uid(); }
    public static String clickRate() { return C.clickRate(); }
    public static String activeRate() { return C.activeRate(); }
    public static String googlePayUrl(String data, String signature) { return C.getGooglePayUrl(data, signature); }
    public static String amazonPayUrl(String data, String userId) { return C.getAmazonPayUrl(data, userId); }
}
