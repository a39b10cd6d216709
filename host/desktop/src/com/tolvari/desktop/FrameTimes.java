package com.tolvari.desktop;

import java.io.BufferedWriter;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;

/** How long each frame took in the library, kept in memory during the run and written at its end. */
final class FrameTimes {
    private final Path path;
    private long[] nanos = new long[4096];
    private int count;

    FrameTimes(Path path) { this.path = path; }

    void add(long frameNanos) {
        if (count == nanos.length) nanos = Arrays.copyOf(nanos, count * 2);
        nanos[count++] = frameNanos;
    }

    /** One line of microseconds per frame, in frame order. */
    void save() {
        try {
            Path parent = path.toAbsolutePath().getParent();
            if (parent != null) Files.createDirectories(parent);
            try (BufferedWriter out = Files.newBufferedWriter(path)) {
                for (int i = 0; i < count; i++) {
                    out.write(String.format("%.1f%n", nanos[i] / 1000.0));
                }
            }
            HostLog.info("frame times of %d frames in %s", count, path);
        } catch (IOException e) {
            HostLog.error("frame times %s not written: %s", path, e.getMessage());
        }
    }
}
