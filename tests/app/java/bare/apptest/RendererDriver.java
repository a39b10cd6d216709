package apptest;

import com.tolvari.engine.EngineRenderer;

// Calls the renderer natives from Java code, as the host's render thread does.
public final class RendererDriver {
    private RendererDriver() {}

    public static void surfaceCreated(int width, int height) { EngineRenderer.nativeInit(width, height); }
    public static void frame() { EngineRenderer.nativeRender(); }
    public static void pause() { EngineRenderer.nativeOnPause(); }
    public static void resume() { EngineRenderer.nativeOnResume(); }
}
