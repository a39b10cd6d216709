package com.tolvari.casinos;

import com.tolvari.desktop.HostLog;

/** A picture service the library can call; the game never does, so the desktop answers a blank frame. */
public final class G {
    private static final int WIDTH = 960;
    private static final int HEIGHT = 640;

    private G() {}

    /** RGBA pixels of a 960 x 640 picture for the given values and text. */
    public static int[] a(float[] values, String text) {
        HostLog.info("G.a(%d values, \"%s\") is not used on the desktop: blank picture",
                values == null ? 0 : values.length, text);
        return new int[WIDTH * HEIGHT];
    }
}
