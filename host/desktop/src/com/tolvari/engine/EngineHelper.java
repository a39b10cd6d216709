package com.tolvari.engine;

import com.tolvari.desktop.HostLog;

/** Static services the engine calls: the platform message box and the end of the process. */
public final class EngineHelper {
    /** What the running host does with the engine's requests. */
    public interface Hooks {
        void showMessageBox(String title, String message);

        void terminateProcess();
    }

    private static volatile Hooks hooks;

    private EngineHelper() {}

    public static void install(Hooks newHooks) { hooks = newHooks; }

    public static void showMessageBox(String title, String message) {
        HostLog.info("message box \"%s\": %s", title, message);
        Hooks current = hooks;
        if (current != null) current.showMessageBox(title, message);
    }

    public static void terminateProcess() {
        HostLog.info("the engine asked to end the process");
        Hooks current = hooks;
        if (current != null) current.terminateProcess();
    }
}
