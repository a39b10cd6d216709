package com.tolvari.desktop;

import com.tolvari.engine.EngineHelper;
import java.awt.GraphicsEnvironment;
import java.io.IOException;
import java.util.List;

/** The desktop host: loads the library, runs its render loop, in a window or headless. */
public final class DesktopHost {
    private DesktopHost() {}

    public static void main(String[] args) throws InterruptedException {
        HostOptions options;
        List<InputScript.Step> steps = List.of();
        try {
            options = HostOptions.parse(args);
            if (options.script != null && !options.scriptStreams()) steps = InputScript.read(options.script);
        } catch (HostOptions.UsageException | IOException e) {
            System.err.println("host: " + e.getMessage());
            System.err.println(HostOptions.USAGE);
            System.exit(2);
            return;
        }
        if (options.help) {
            System.out.println(HostOptions.USAGE);
            return;
        }
        if (!options.headless && GraphicsEnvironment.isHeadless()) {
            System.err.println("host: no display for a window. Run headless, for example:");
            System.err.println("host:   --headless --seconds 5 --screenshot 2s:shot.png");
            System.exit(2);
            return;
        }
        System.exit(run(options, steps));
    }

    private static int run(HostOptions options, List<InputScript.Step> steps) throws InterruptedException {
        RenderLoop loop = new RenderLoop(options.library, options.width, options.height, options.fps);
        loop.setPacing(options.uncapped, options.frameTimes == null ? null : new FrameTimes(options.frameTimes));
        FrameBuffer frames = new FrameBuffer(options.width, options.height);
        DesktopServices.install(new DesktopServices(settings(options), loop));
        HostWindow window = options.headless ? null : new HostWindow(loop, frames);
        EngineHelper.install(new EngineHelper.Hooks() {
            @Override
            public void showMessageBox(String title, String message) {
                if (window != null) window.showMessage(title, message);
            }

            @Override
            public void terminateProcess() { loop.requestStop(0); }
        });
        ScriptFeed feed = null;
        if (options.scriptStreams()) {
            feed = new ScriptFeed();
            feed.start(System.in);
        }
        RunPlan plan = new RunPlan(options, steps, feed, loop, frames, window == null ? null : window::frameReady);
        SessionRun session = SessionRun.from(options);
        if (session != null) session.attach(loop);
        if (session != null && session.replays()) {
            loop.setListener(frame -> {
                plan.onFrame(frame);
                session.onFrame(frame);
            });
        } else {
            loop.setListener(plan);
        }
        if (window != null) window.open("Slots");
        HostLog.info("%s run of %s at %d fps%s", options.headless ? "headless" : "window", options.library, options.fps,
                options.uncapped ? " of game time, uncapped" : "");
        loop.start();
        return loop.awaitExit();
    }

    private static DesktopServices.Settings settings(HostOptions options) {
        DesktopServices.Settings settings = new DesktopServices.Settings();
        settings.dataDir = options.dataDir;
        settings.facebookSucceeds = options.facebookSucceeds;
        settings.facebookToken = options.facebookToken;
        settings.storeOutcome = options.storeOutcome;
        settings.storeOrderId = options.storeOrderId;
        settings.openUrls = options.openUrls;
        return settings;
    }
}
