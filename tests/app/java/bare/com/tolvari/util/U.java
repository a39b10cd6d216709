package com.tolvari.util;

// A test host that offers a device id and nothing else: no advertising service.
public final class U {
    private U() {}

    public static String getUUID() { return "bare-device"; }
}
