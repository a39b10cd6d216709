package com.tolvari.engine;

import java.nio.ByteBuffer;

/**
 * The native entries of the engine's renderer. The host calls every one of them on its render thread.
 * nativeInit is implemented by the library that owns the application; the others by the engine.
 */
public final class EngineRenderer {
    private EngineRenderer() {}

    /** Surface creation: the first call starts the application, later calls restore the GL state. */
    public static native void nativeInit(int width, int height);

    /** One frame of the main loop. */
    public static native void nativeRender();

    public static native void nativeOnPause();

    public static native void nativeOnResume();

    /** Touches in surface pixels, origin top left. */
    public static native void nativeTouchesBegin(int id, float x, float y);

    public static native void nativeTouchesMove(int id, float x, float y);

    public static native void nativeTouchesEnd(int id, float x, float y);

    public static native void nativeTouchesCancel(int id, float x, float y);

    public static native void nativeKeyBack();

    /**
     * Copies the last frame as ARGB8888 words in native byte order into a direct buffer of at least
     * width x height x 4 bytes; false when there is no frame yet or the buffer does not fit.
     */
    public static native boolean nativeCopyFrame(ByteBuffer target);

    /**
     * From now on every frame advances the game's clock by exactly {@code seconds} (0 < seconds <= 1),
     * however long the frame took; other values are ignored.
     */
    public static native void nativeSetFixedStep(double seconds);

    /**
     * The engine's log lines since the previous call, joined by newlines (empty when there are none).
     * The first call starts keeping them, so lines logged before it are not returned.
     */
    public static native String nativeTakeLog();

    /**
     * Before nativeInit: records the session into {@code path} ("record") or replays the recording in
     * {@code path} ("replay"), with a frame checksum every {@code checksumEvery} frames. Null when the
     * session is open, otherwise why it is not.
     */
    public static native String nativeSessionOpen(String mode, String path, int checksumEvery, int width, int height);

    /** 0 running, 1 a replay that reached its end as recorded, 2 a replay that differed. */
    public static native int nativeSessionState();

    /** What a replay matched, or where and how it differed. */
    public static native String nativeSessionMessage();

    /** The run ends: a recording writes its last line. */
    public static native void nativeSessionEnd();
}
