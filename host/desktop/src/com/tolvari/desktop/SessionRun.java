package com.tolvari.desktop;

import com.tolvari.engine.EngineRenderer;
import java.nio.file.Path;

/**
 * A recorded or replayed session, seen from the host. A recording runs like any other run. A replay
 * is headless and offline, runs its frames as fast as they go, and ends the run when the library
 * reports that the recording ran out (exit 0) or that a frame differed (exit 1).
 */
final class SessionRun implements RenderLoop.FrameListener {
    private final String mode;
    private final Path file;
    private final int checksumEvery;
    private RenderLoop loop;

    private SessionRun(String mode, Path file, int checksumEvery) {
        this.mode = mode;
        this.file = file;
        this.checksumEvery = checksumEvery;
    }

    /** The session the options ask for, or null. */
    static SessionRun from(HostOptions options) {
        if (options.replay != null) return new SessionRun("replay", options.replay, options.checksumEvery);
        if (options.record != null) return new SessionRun("record", options.record, options.checksumEvery);
        return null;
    }

    boolean replays() { return mode.equals("replay"); }

    boolean unpaced() { return replays(); }

    void attach(RenderLoop renderLoop) {
        loop = renderLoop;
        loop.setSession(this);
    }

    /** Render thread, before nativeInit. */
    boolean open(int width, int height) {
        String error = EngineRenderer.nativeSessionOpen(mode, file.toString(), checksumEvery, width, height);
        if (error != null) {
            HostLog.error("%s", error);
            return false;
        }
        HostLog.info("%s %s", replays() ? "replaying" : "recording", file);
        return true;
    }

    /** Render thread, after the last frame. */
    void end() { EngineRenderer.nativeSessionEnd(); }

    @Override
    public void onFrame(long frame) {
        int state = EngineRenderer.nativeSessionState();
        if (state == 0) return;
        String message = EngineRenderer.nativeSessionMessage();
        if (state == 1) {
            HostLog.info("%s", message);
            loop.requestStop(0);
        } else {
            HostLog.error("%s", message);
            loop.requestStop(1);
        }
    }
}
