package com.tolvari.desktop;

import java.util.Locale;

/** Console log of the host, one line per event, from any thread. */
public final class HostLog {
    private HostLog() {}

    public static void info(String format, Object... args) {
        System.out.println("host: " + String.format(Locale.ROOT, format, args));
        System.out.flush();
    }

    public static void error(String format, Object... args) {
        info("error: " + format, args);
    }
}
