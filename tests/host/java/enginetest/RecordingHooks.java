package enginetest;

import com.tolvari.engine.EngineHelper;
import java.util.ArrayList;
import java.util.List;

/** EngineHelper hooks that remember what the engine asked for. */
public final class RecordingHooks implements EngineHelper.Hooks {
    private static final List<String> EVENTS = new ArrayList<>();

    public static synchronized void install() {
        EVENTS.clear();
        EngineHelper.install(new RecordingHooks());
    }

    public static synchronized String events() { return String.join("|", EVENTS); }

    @Override
    public void showMessageBox(String title, String message) {
        synchronized (RecordingHooks.class) {
            EVENTS.add("message:" + title + ":" + message);
        }
    }

    @Override
    public void terminateProcess() {
        synchronized (RecordingHooks.class) {
            EVENTS.add("terminate");
        }
    }
}
