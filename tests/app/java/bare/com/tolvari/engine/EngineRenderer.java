package com.tolvari.engine;

// The renderer natives the start-up tests drive, declared as the host declares them.
public final class EngineRenderer {
    private EngineRenderer() {}

    public static native void nativeInit(int width, int height);
    public static native void nativeRender();
    public static native void nativeOnPause();
    public static native void nativeOnResume();
}
