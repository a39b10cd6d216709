package com.tolvari.desktop;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;

/** A replayable list of taps, waits, back presses and screenshots. */
final class InputScript {
    enum Kind { TAP, WAIT, BACK, SCREENSHOT }

    record Step(Kind kind, float x, float y, double seconds, Path path, int line) {}

    private InputScript() {}

    static List<Step> read(Path file) throws IOException, HostOptions.UsageException {
        List<String> lines = Files.readAllLines(file, StandardCharsets.UTF_8);
        List<Step> steps = new ArrayList<>();
        for (int i = 0; i < lines.size(); i++) {
            String text = lines.get(i);
            int hash = text.indexOf('#');
            if (hash >= 0) text = text.substring(0, hash);
            text = text.trim();
            if (!text.isEmpty()) steps.add(parse(text, i + 1, file));
        }
        return steps;
    }

    private static Step parse(String text, int line, Path file) throws HostOptions.UsageException {
        String[] words = text.split("\\s+");
        try {
            switch (words[0]) {
                case "tap":
                    expect(words, 3, line, file);
                    return new Step(Kind.TAP, finite(words[1]), finite(words[2]), 0, null, line);
                case "wait":
                    expect(words, 2, line, file);
                    double seconds = finite(words[1]);
                    if (seconds < 0) throw new NumberFormatException(words[1]);
                    return new Step(Kind.WAIT, 0, 0, seconds, null, line);
                case "back":
                    expect(words, 1, line, file);
                    return new Step(Kind.BACK, 0, 0, 0, null, line);
                case "screenshot":
                    if (words.length < 2) throw problem("screenshot needs a path", line, file);
                    String path = text.substring("screenshot".length()).trim();
                    return new Step(Kind.SCREENSHOT, 0, 0, 0, Paths.get(path), line);
                default:
                    throw problem("unknown step \"" + words[0] + "\"", line, file);
            }
        } catch (NumberFormatException e) {
            throw problem("not a number: " + e.getMessage(), line, file);
        }
    }

    private static float finite(String text) {
        float value = Float.parseFloat(text);
        if (!Float.isFinite(value)) throw new NumberFormatException(text);
        return value;
    }

    private static void expect(String[] words, int count, int line, Path file) throws HostOptions.UsageException {
        if (words.length != count) {
            throw problem(words[0] + " takes " + (count - 1) + " value(s)", line, file);
        }
    }

    private static HostOptions.UsageException problem(String message, int line, Path file) {
        return new HostOptions.UsageException(file + ":" + line + ": " + message);
    }
}
