package com.tolvari.desktop;

import com.tolvari.engine.EngineRenderer;
import java.io.IOException;
import java.nio.file.Path;
import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.Deque;
import java.util.List;

/**
 * What a run does frame by frame on the render thread: copy the frame out when someone needs it, take
 * the planned screenshots, replay the input script (holding it while a step waits for an event), and end
 * the run at its last frame, or at once when an awaited event did not come in time.
 */
final class RunPlan implements RenderLoop.FrameListener {
    private static final int MOUSE = 0;

    private final RenderLoop loop;
    private final FrameBuffer frames;
    private final Runnable onFrameCopied;
    private final int fps;
    private final long lastFrame;
    private final List<HostOptions.Screenshot> screenshots;
    private final Deque<InputScript.Step> script;
    private final boolean endsWithScript;
    private final List<InputScript.Step> steps;
    private final ScriptFeed feed;  // null unless the script streams in
    private final ScriptEvents events = new ScriptEvents();
    private long waitUntilFrame;
    private InputScript.Step pendingRelease;
    private int failures;
    private boolean copied;

    RunPlan(HostOptions options, List<InputScript.Step> steps, ScriptFeed feed, RenderLoop loop,
            FrameBuffer frames, Runnable onFrameCopied) {
        this.loop = loop;
        this.frames = frames;
        this.onFrameCopied = onFrameCopied;
        this.fps = options.fps;
        this.lastFrame = options.lastFrame();
        this.screenshots = new ArrayList<>(options.screenshots);
        this.steps = List.copyOf(steps);
        this.script = new ArrayDeque<>(steps);
        this.feed = feed;
        this.endsWithScript = options.script != null && lastFrame < 0;
    }

    @Override
    public void onLoaded() {
        boolean awaits = steps.stream().anyMatch(step -> step.kind() == InputScript.Kind.AWAIT_LOG);
        // What a streamed script will wait for is not known yet.
        if (awaits || feed != null) events.watchLog();
    }

    @Override
    public void onFrame(long frame) {
        copied = false;
        if (onFrameCopied != null && capture()) onFrameCopied.run();
        List<HostOptions.Screenshot> due = new ArrayList<>();
        for (HostOptions.Screenshot shot : screenshots) {
            if (shot.frame(fps) == frame) due.add(shot);
        }
        for (HostOptions.Screenshot shot : due) save(shot.path(), "frame " + frame);
        screenshots.removeAll(due);
        boolean broken = !takeFed();
        boolean timedOut = !broken && !replay(frame);
        // A script's last wait holds the run until it has passed; a streamed one, until its stream closes too.
        boolean scriptDone = script.isEmpty() && pendingRelease == null && frame >= waitUntilFrame
                && !events.waiting() && (feed == null || feed.ended());
        if (frame == lastFrame || broken || timedOut || (endsWithScript && scriptDone)) finish(frame);
    }

    /** Copies the frame at most once per frame. */
    private boolean capture() {
        if (!copied) copied = frames.capture();
        return copied;
    }

    /** The steps streamed in since the last frame; false when a streamed line did not parse. */
    private boolean takeFed() {
        if (feed == null) return true;
        feed.drainInto(script);
        if (feed.problem() == null) return true;
        failures++;
        HostLog.error("script %s", feed.problem());
        script.clear();
        return false;
    }

    /** False when an awaited event did not come within its bound: the rest of the script is dropped. */
    private boolean replay(long frame) {
        ScriptEvents.State awaited = events.poll();
        if (awaited == ScriptEvents.State.TIMED_OUT) {
            failures++;
            script.clear();
            return false;
        }
        if (pendingRelease != null) {
            EngineRenderer.nativeTouchesEnd(MOUSE, pendingRelease.x(), pendingRelease.y());
            pendingRelease = null;
            return true;
        }
        if (awaited == ScriptEvents.State.WAITING) return true;
        while (!script.isEmpty() && frame >= waitUntilFrame) {
            InputScript.Step step = script.poll();
            switch (step.kind()) {
                case TAP -> {
                    HostLog.info("script: tap %.1f %.1f", step.x(), step.y());
                    events.actionTaken();
                    EngineRenderer.nativeTouchesBegin(MOUSE, step.x(), step.y());
                    pendingRelease = step;  // released before the next frame but one
                    return true;
                }
                case WAIT -> waitUntilFrame = frame + Math.round(step.seconds() * fps);
                case BACK -> {
                    HostLog.info("script: back");
                    events.actionTaken();
                    EngineRenderer.nativeKeyBack();
                }
                case SCREENSHOT -> save(step.path(), "script line " + step.line());
                case AWAIT_LOG, AWAIT_FILE -> {
                    HostLog.info("script: line %d waits", step.line());
                    events.begin(step);
                    return true;
                }
            }
        }
        return true;
    }

    private void save(Path path, String when) {
        try {
            capture();
            frames.savePng(path);
            HostLog.info("screenshot %s (%s)", path, when);
        } catch (IOException e) {
            failures++;
            HostLog.error("screenshot %s (%s) failed: %s", path, when, e.getMessage());
        }
    }

    private void finish(long frame) {
        for (HostOptions.Screenshot shot : screenshots) {
            failures++;
            HostLog.error("screenshot %s not taken: the run ended at frame %d", shot.path(), frame);
        }
        screenshots.clear();
        HostLog.info("run ended after %d frames", frame);
        loop.requestStop(failures == 0 ? 0 : 1);
    }
}
