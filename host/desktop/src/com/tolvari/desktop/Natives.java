package com.tolvari.desktop;

/** Calls into the library that a library without those natives must not turn into a crash. */
final class Natives {
    private Natives() {}

    static void call(String name, Runnable call) {
        try {
            call.run();
        } catch (UnsatisfiedLinkError e) {
            HostLog.error("the library has no native %s: %s", name, e.getMessage());
        }
    }

    interface TextCall {
        String get();
    }

    /** The native's answer, or null when the library lacks it. */
    static String text(String name, TextCall call) {
        try {
            return call.get();
        } catch (UnsatisfiedLinkError e) {
            HostLog.error("the library has no native %s: %s", name, e.getMessage());
            return null;
        }
    }
}
