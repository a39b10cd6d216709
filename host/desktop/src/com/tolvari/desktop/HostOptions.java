package com.tolvari.desktop;

import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;

/** The command line of the desktop host. */
final class HostOptions {
    static final String USAGE = String.join("\n",
            "usage: DesktopHost [options]",
            "  --headless                 no window (needed where there is no display)",
            "  --frames N                 end after N frames",
            "  --seconds S                end after S seconds of frames (S x fps frames)",
            "  --screenshot WHEN:PATH     write a PNG after frame WHEN, or after WHENs seconds (e.g. 2.5s);",
            "                             repeatable",
            "  --script FILE              lines of: tap X Y | wait SECONDS | back | screenshot PATH",
            "                             | await SECONDS TEXT | await-file SECONDS PATH",
            "                             (X Y in surface pixels, origin top left; # starts a comment)",
            "                             await: hold the script until the library or the host logs a line",
            "                             holding TEXT (after the last tap or back and the line the previous",
            "                             await matched);",
            "                             await-file: until PATH exists (made by whoever drives the run);",
            "                             either ends the run with exit code 1 and an error naming the line",
            "                             if SECONDS pass first",
            "  --script -                 the same lines from the standard input as they are written (a",
            "                             driver answering the log); the script ends when it is closed",
            "  --library NAME|PATH        native library (default slots, or -Dslots.library)",
            "  --size WxH                 surface size in pixels (default 960x640)",
            "  --fps N                    frames per second (default 60)",
            "  --uncapped                 frames as fast as they go, each one 1/fps of game time (soaks,",
            "                             frame timing); not with --record or --replay",
            "  --frame-times FILE         at the end, write how long each frame took in the library,",
            "                             one line of microseconds per frame",
            "  --data-dir DIR             device id, avatars (default ~/.slots-desktop or -Dslots.dataDir)",
            "  --facebook success|fail    outcome of the simulated Facebook login (default success)",
            "  --facebook-token TEXT      token of a successful simulated login",
            "  --store success|cancel|refuse  outcome of the simulated store purchase (default success);",
            "                             refuse: the store reports the purchase as not completed, and the",
            "                             verification server refuses it",
            "  --store-order ID           order id of every simulated purchase (default a new one each time),",
            "                             to replay one order",
            "  --open-urls                open http(s) links in the browser instead of only logging them",
            "  --record FILE              record the session (input, answers, clocks, seeds, checksums) into FILE",
            "  --replay FILE              replay a recorded session headless, offline and as fast as it goes;",
            "                             exits 0 when every frame matched, 1 at the first frame that differs",
            "  --checksum-every N         frames between two recorded checksums (default 30)",
            "  --help");

    /** A screenshot after a frame number, or after a time converted to a frame. */
    record Screenshot(String when, Path path) {
        long frame(int fps) {
            if (when.endsWith("s")) {
                return Math.max(1, Math.round(Double.parseDouble(when.substring(0, when.length() - 1)) * fps));
            }
            return Long.parseLong(when);
        }
    }

    boolean headless;
    boolean help;
    long frames = -1;
    double seconds = -1;
    final List<Screenshot> screenshots = new ArrayList<>();
    Path script;
    String library = System.getProperty("slots.library", "slots");
    int width = 960;
    int height = 640;
    int fps = 60;
    boolean uncapped;
    Path frameTimes;
    Path dataDir = defaultDataDir();
    boolean facebookSucceeds = true;
    String facebookToken = "";
    StoreSimulator.Outcome storeOutcome = StoreSimulator.Outcome.SUCCESS;
    String storeOrderId = "";
    boolean openUrls;
    Path record;
    Path replay;
    int checksumEvery = 30;

    /** Thrown for a command line that cannot be run; the message says why. */
    static final class UsageException extends Exception {
        private static final long serialVersionUID = 1L;

        UsageException(String message) { super(message); }
    }

    static HostOptions parse(String[] args) throws UsageException {
        HostOptions options = new HostOptions();
        for (int i = 0; i < args.length; i++) {
            String arg = args[i];
            switch (arg) {
                case "--headless" -> options.headless = true;
                case "--help", "-h" -> options.help = true;
                case "--open-urls" -> options.openUrls = true;
                case "--uncapped" -> options.uncapped = true;
                case "--frame-times" -> options.frameTimes = Paths.get(value(args, ++i, arg));
                case "--frames" -> options.frames = positiveLong(arg, value(args, ++i, arg));
                case "--seconds" -> options.seconds = positiveDouble(arg, value(args, ++i, arg));
                case "--screenshot" -> options.screenshots.add(screenshot(value(args, ++i, arg)));
                case "--script" -> options.script = Paths.get(value(args, ++i, arg));
                case "--library" -> options.library = value(args, ++i, arg);
                case "--size" -> options.size(value(args, ++i, arg));
                case "--fps" -> options.fps = (int) positiveLong(arg, value(args, ++i, arg));
                case "--data-dir" -> options.dataDir = Paths.get(value(args, ++i, arg));
                case "--facebook" -> options.facebookSucceeds = outcome(arg, value(args, ++i, arg), "fail");
                case "--facebook-token" -> options.facebookToken = value(args, ++i, arg);
                case "--store" -> options.storeOutcome = storeOutcome(value(args, ++i, arg));
                case "--store-order" -> options.storeOrderId = value(args, ++i, arg);
                case "--record" -> options.record = Paths.get(value(args, ++i, arg));
                case "--replay" -> options.replay = Paths.get(value(args, ++i, arg));
                case "--checksum-every" -> options.checksumEvery = (int) positiveLong(arg, value(args, ++i, arg));
                default -> throw new UsageException("unknown option " + arg);
            }
        }
        if (options.replay != null && (options.record != null || options.script != null)) {
            throw new UsageException("--replay plays a recording alone: no --record, no --script");
        }
        if (options.uncapped && (options.record != null || options.replay != null)) {
            throw new UsageException("--uncapped runs on its own clock: no --record, no --replay");
        }
        if (options.replay != null) options.headless = true;
        return options;
    }

    /** True for `--script -`: the steps stream in on the standard input. */
    boolean scriptStreams() { return script != null && script.toString().equals("-"); }

    /** The last frame of the run, or -1 when only the script or the engine ends it. */
    long lastFrame() {
        long last = frames;
        if (seconds > 0) {
            long bySeconds = Math.max(1, Math.round(seconds * fps));
            last = last < 0 ? bySeconds : Math.min(last, bySeconds);
        }
        return last;
    }

    private void size(String text) throws UsageException {
        String[] parts = text.split("x");
        if (parts.length != 2) throw new UsageException("--size wants WxH, not " + text);
        width = (int) positiveLong("--size", parts[0]);
        height = (int) positiveLong("--size", parts[1]);
        if ((long) width * height > 16_000_000L) throw new UsageException("--size too large: " + text);
    }

    private static Path defaultDataDir() {
        String property = System.getProperty("slots.dataDir");
        if (property != null && !property.isEmpty()) return Paths.get(property);
        return Paths.get(System.getProperty("user.home"), ".slots-desktop");
    }

    private static String value(String[] args, int index, String option) throws UsageException {
        if (index >= args.length) throw new UsageException(option + " needs a value");
        return args[index];
    }

    private static long positiveLong(String option, String text) throws UsageException {
        try {
            long value = Long.parseLong(text);
            if (value > 0) return value;
        } catch (NumberFormatException e) {
            // reported below
        }
        throw new UsageException(option + " wants a positive whole number, not " + text);
    }

    private static double positiveDouble(String option, String text) throws UsageException {
        try {
            double value = Double.parseDouble(text);
            if (value > 0 && Double.isFinite(value)) return value;
        } catch (NumberFormatException e) {
            // reported below
        }
        throw new UsageException(option + " wants a positive number, not " + text);
    }

    private static Screenshot screenshot(String text) throws UsageException {
        int colon = text.indexOf(':');
        if (colon <= 0 || colon == text.length() - 1) {
            throw new UsageException("--screenshot wants WHEN:PATH, not " + text);
        }
        String when = text.substring(0, colon);
        String number = when.endsWith("s") ? when.substring(0, when.length() - 1) : when;
        if (when.endsWith("s")) {
            positiveDouble("--screenshot", number);
        } else {
            positiveLong("--screenshot", number);
        }
        return new Screenshot(when, Paths.get(text.substring(colon + 1)));
    }

    private static StoreSimulator.Outcome storeOutcome(String text) throws UsageException {
        for (StoreSimulator.Outcome outcome : StoreSimulator.Outcome.values()) {
            if (outcome.name().equalsIgnoreCase(text)) return outcome;
        }
        throw new UsageException("--store wants success, cancel or refuse, not " + text);
    }

    private static boolean outcome(String option, String text, String failure) throws UsageException {
        if (text.equals("success")) return true;
        if (text.equals(failure)) return false;
        throw new UsageException(option + " wants success or " + failure + ", not " + text);
    }
}
