package com.tolvari.desktop;

import com.tolvari.engine.EngineRenderer;
import java.nio.file.Files;
import java.util.ArrayDeque;
import java.util.Deque;
import java.util.concurrent.ConcurrentLinkedQueue;

/**
 * The events an input script waits for: a line of the run's log (the library's or the host's own), or a
 * file that the process driving the run creates once it has acted (stopped a server, say). A log wait
 * looks only at lines logged after the script's last tap or back press and after the line the previous
 * wait matched, so a script reads as the order in which things happen.
 */
final class ScriptEvents {
    enum State { WAITING, MET, TIMED_OUT }

    private static final int MAX_UNREAD = 10_000;

    private final Deque<String> unread = new ArrayDeque<>();
    private final ConcurrentLinkedQueue<String> hostLines = new ConcurrentLinkedQueue<>();
    private boolean watchingLog;
    private InputScript.Step awaited;
    private long deadlineNanos;

    /** Once the library is loaded, when a step may wait for a line of the log: keeps the log from now on. */
    void watchLog() {
        HostLog.watch(hostLines::add);
        try {
            EngineRenderer.nativeTakeLog();
            watchingLog = true;
        } catch (UnsatisfiedLinkError e) {
            HostLog.error("the library cannot show its log to the script: %s", e.getMessage());
        }
    }

    /** Starts the wait of an await step; its bound is wall-clock time, however slowly frames come. */
    void begin(InputScript.Step step) {
        awaited = step;
        deadlineNanos = System.nanoTime() + Math.round(step.seconds() * 1e9);
    }

    boolean waiting() { return awaited != null; }

    /** Before a tap or a back press: what was logged until now cannot answer a later wait. */
    void actionTaken() {
        readLog();
        unread.clear();
    }

    /** Once a frame: reads the new log lines and says whether the current wait is over. */
    State poll() {
        readLog();
        if (awaited == null) return State.MET;
        if (met()) {
            // The awaited text is left out, so that counting it in the run's output counts the library's lines.
            HostLog.info("script: line %d met", awaited.line());
            awaited = null;
            return State.MET;
        }
        if (System.nanoTime() - deadlineNanos < 0) return State.WAITING;
        HostLog.error("script line %d: %s: not met within %s seconds", awaited.line(), awaited.describe(),
                awaited.seconds());
        awaited = null;
        return State.TIMED_OUT;
    }

    private boolean met() {
        if (awaited.kind() == InputScript.Kind.AWAIT_FILE) return Files.exists(awaited.path());
        while (!unread.isEmpty()) {
            if (unread.poll().contains(awaited.text())) return true;
        }
        return false;
    }

    /** The host's lines first, then the library's: within one frame their order is not known. */
    private void readLog() {
        for (String line; (line = hostLines.poll()) != null; ) keep(line);
        if (!watchingLog) return;
        String lines = EngineRenderer.nativeTakeLog();
        if (lines == null || lines.isEmpty()) return;
        for (String line : lines.split("\n", -1)) keep(line);
    }

    private void keep(String line) {
        unread.add(line);
        if (unread.size() > MAX_UNREAD) unread.poll();
    }
}
