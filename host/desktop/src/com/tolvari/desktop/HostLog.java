package com.tolvari.desktop;

import java.util.Locale;
import java.util.function.Consumer;

/** Console log of the host, one line per event, from any thread. */
public final class HostLog {
    private static volatile Consumer<String> watcher;

    private HostLog() {}

    /** Hands every later line to `lineWatcher` too, on the thread that logs it. */
    static void watch(Consumer<String> lineWatcher) { watcher = lineWatcher; }

    public static void info(String format, Object... args) {
        String line = "host: " + String.format(Locale.ROOT, format, args);
        System.out.println(line);
        System.out.flush();
        Consumer<String> current = watcher;
        if (current != null) current.accept(line);
    }

    public static void error(String format, Object... args) {
        info("error: " + format, args);
    }
}
