package com.tolvari.desktop;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;

/** A replayable list of taps, waits, back presses, screenshots and waits for an event. */
final class InputScript {
    enum Kind { TAP, WAIT, BACK, SCREENSHOT, AWAIT_LOG, AWAIT_FILE }

    /** `text` is the awaited log text; `path` the screenshot or the awaited file. */
    record Step(Kind kind, float x, float y, double seconds, Path path, String text, int line) {
        /** How the step reads in the script, for messages. */
        String describe() {
            return switch (kind) {
                case AWAIT_LOG -> "await " + seconds + " " + text;
                case AWAIT_FILE -> "await-file " + seconds + " " + path;
                default -> kind.name().toLowerCase(java.util.Locale.ROOT);
            };
        }
    }

    private InputScript() {}

    static List<Step> read(Path file) throws IOException, HostOptions.UsageException {
        List<String> lines = Files.readAllLines(file, StandardCharsets.UTF_8);
        List<Step> steps = new ArrayList<>();
        for (int i = 0; i < lines.size(); i++) {
            Step step = parseLine(lines.get(i), i + 1, file.toString());
            if (step != null) steps.add(step);
        }
        return steps;
    }

    /** One line of a script from `source` (a file, or the standard input); null for a blank or a comment. */
    static Step parseLine(String raw, int line, String source) throws HostOptions.UsageException {
        String text = raw;
        int hash = text.indexOf('#');
        if (hash >= 0) text = text.substring(0, hash);
        text = text.trim();
        return text.isEmpty() ? null : parse(text, line, source);
    }

    private static Step parse(String text, int line, String file) throws HostOptions.UsageException {
        String[] words = text.split("\\s+");
        try {
            switch (words[0]) {
                case "tap":
                    expect(words, 3, line, file);
                    return new Step(Kind.TAP, finite(words[1]), finite(words[2]), 0, null, null, line);
                case "wait":
                    expect(words, 2, line, file);
                    double seconds = finite(words[1]);
                    if (seconds < 0) throw new NumberFormatException(words[1]);
                    return new Step(Kind.WAIT, 0, 0, seconds, null, null, line);
                case "back":
                    expect(words, 1, line, file);
                    return new Step(Kind.BACK, 0, 0, 0, null, null, line);
                case "screenshot":
                    if (words.length < 2) throw problem("screenshot needs a path", line, file);
                    String path = text.substring("screenshot".length()).trim();
                    return new Step(Kind.SCREENSHOT, 0, 0, 0, Paths.get(path), null, line);
                case "await":
                    return awaiting(Kind.AWAIT_LOG, text, words, line, file);
                case "await-file":
                    return awaiting(Kind.AWAIT_FILE, text, words, line, file);
                default:
                    throw problem("unknown step \"" + words[0] + "\"", line, file);
            }
        } catch (NumberFormatException e) {
            throw problem("not a number: " + e.getMessage(), line, file);
        }
    }

    /** await SECONDS TEXT, await-file SECONDS PATH: the rest of the line after the bound is the subject. */
    private static Step awaiting(Kind kind, String text, String[] words, int line, String file)
            throws HostOptions.UsageException {
        if (words.length < 3) throw problem(words[0] + " needs a bound in seconds and what to wait for", line, file);
        double bound = finite(words[1]);
        if (bound <= 0) throw problem(words[0] + " wants a positive bound in seconds", line, file);
        String subject = text.substring(words[0].length()).trim().substring(words[1].length()).trim();
        Path path = kind == Kind.AWAIT_FILE ? Paths.get(subject) : null;
        return new Step(kind, 0, 0, bound, path, kind == Kind.AWAIT_LOG ? subject : null, line);
    }

    private static float finite(String text) {
        float value = Float.parseFloat(text);
        if (!Float.isFinite(value)) throw new NumberFormatException(text);
        return value;
    }

    private static void expect(String[] words, int count, int line, String file) throws HostOptions.UsageException {
        if (words.length != count) {
            throw problem(words[0] + " takes " + (count - 1) + " value(s)", line, file);
        }
    }

    private static HostOptions.UsageException problem(String message, int line, String file) {
        return new HostOptions.UsageException(file + ":" + line + ": " + message);
    }
}
