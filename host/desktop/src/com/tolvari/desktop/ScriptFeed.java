package com.tolvari.desktop;

import java.io.BufferedReader;
import java.io.IOException;
import java.io.InputStream;
import java.io.InputStreamReader;
import java.nio.charset.StandardCharsets;
import java.util.Deque;
import java.util.concurrent.ConcurrentLinkedQueue;

/**
 * Script steps that arrive on a stream while the run goes on (`--script -`: the standard input), for a
 * driver that reads the run's log and answers what it sees. The stream ends the script when it closes;
 * a line that does not parse ends it too, and the run fails.
 */
final class ScriptFeed {
    static final String SOURCE = "standard input";

    private final ConcurrentLinkedQueue<InputScript.Step> arrived = new ConcurrentLinkedQueue<>();
    private volatile boolean closed;
    private volatile String problem;

    /** Reads `in` on a daemon thread of its own, so a driver that never closes it does not keep the JVM. */
    void start(InputStream in) {
        Thread reader = new Thread(() -> read(in), "script-feed");
        reader.setDaemon(true);
        reader.start();
    }

    /** Moves the steps that have arrived to the end of `script`. */
    void drainInto(Deque<InputScript.Step> script) {
        for (InputScript.Step step; (step = arrived.poll()) != null; ) script.add(step);
    }

    /** True once the stream has closed and every step it carried has been handed on. */
    boolean ended() { return closed && arrived.isEmpty(); }

    /** The message of the line that did not parse, or null. */
    String problem() { return problem; }

    private void read(InputStream in) {
        try (BufferedReader lines = new BufferedReader(new InputStreamReader(in, StandardCharsets.UTF_8))) {
            int number = 0;
            for (String line; (line = lines.readLine()) != null; ) {
                InputScript.Step step = InputScript.parseLine(line, ++number, SOURCE);
                if (step != null) arrived.add(step);
            }
        } catch (HostOptions.UsageException e) {
            problem = e.getMessage();
        } catch (IOException e) {
            problem = SOURCE + ": " + e.getMessage();
        } finally {
            closed = true;
        }
    }
}
