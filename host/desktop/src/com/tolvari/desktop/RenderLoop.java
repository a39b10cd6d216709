package com.tolvari.desktop;

import com.tolvari.engine.EngineRenderer;
import java.util.concurrent.ConcurrentLinkedQueue;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.Executor;
import java.util.concurrent.TimeUnit;

/**
 * The render thread: it loads the library, initialises it and owns every call into it. Events from
 * other threads (input, store and Facebook results) are posted here and run before the next frame.
 */
final class RenderLoop implements Executor {
    static final String THREAD_NAME = "render";

    /** Called on the render thread: once when the library is loaded (before its init), then after every frame. */
    interface FrameListener {
        default void onLoaded() {}

        void onFrame(long frame);
    }

    private final String library;
    private final int width;
    private final int height;
    private final long periodNanos;
    private final ConcurrentLinkedQueue<Runnable> events = new ConcurrentLinkedQueue<>();
    private final CountDownLatch finished = new CountDownLatch(1);
    private volatile boolean stopRequested;
    private volatile int exitCode;
    private boolean paused;
    private long frame;
    private FrameListener listener = f -> {};
    private SessionRun session;
    private boolean uncapped;
    private FrameTimes frameTimes;

    RenderLoop(String library, int width, int height, int fps) {
        this.library = library;
        this.width = width;
        this.height = height;
        this.periodNanos = 1_000_000_000L / fps;
    }

    void setListener(FrameListener frameListener) { listener = frameListener; }

    /** A recorded or replayed session: opened before the library starts, ended after the last frame. */
    void setSession(SessionRun run) { session = run; }

    /** Frames as fast as they go, each one period of game time; and, when given, every frame's time kept. */
    void setPacing(boolean unpaced, FrameTimes times) {
        uncapped = unpaced;
        frameTimes = times;
    }

    @Override
    public void execute(Runnable event) { events.add(event); }

    void start() {
        Thread thread = new Thread(this::run, THREAD_NAME);
        thread.start();
    }

    /** Any thread: the loop ends after the current frame. */
    void requestStop(int code) {
        if (!stopRequested) exitCode = code;
        stopRequested = true;
    }

    int awaitExit() throws InterruptedException {
        finished.await();
        return exitCode;
    }

    boolean awaitExit(long seconds) throws InterruptedException {
        return finished.await(seconds, TimeUnit.SECONDS);
    }

    /** Posted from the window: minimise pauses, restore resumes. */
    void setPaused(boolean pause) {
        execute(() -> {
            if (pause == paused) return;
            paused = pause;
            HostLog.info(pause ? "paused" : "resumed");
            if (pause) {
                EngineRenderer.nativeOnPause();
            } else {
                EngineRenderer.nativeOnResume();
            }
        });
    }

    private void run() {
        try {
            if (!loadLibrary()) return;
            listener.onLoaded();
            if (session != null && !session.open(width, height)) {
                exitCode = 2;
                return;
            }
            if (uncapped) EngineRenderer.nativeSetFixedStep(periodNanos / 1e9);
            HostLog.info("surface %dx%d", width, height);
            EngineRenderer.nativeInit(width, height);
            loop();
            if (session != null) session.end();
            if (frameTimes != null) frameTimes.save();
        } catch (Throwable problem) {
            HostLog.error("render thread stopped: %s", problem);
            exitCode = 4;
        } finally {
            finished.countDown();
        }
    }

    private boolean loadLibrary() {
        try {
            if (library.contains("/")) {
                System.load(library);
            } else {
                System.loadLibrary(library);
            }
            HostLog.info("loaded library %s", library);
            return true;
        } catch (UnsatisfiedLinkError e) {
            HostLog.error("cannot load library %s: %s (java.library.path=%s)", library, e.getMessage(),
                    System.getProperty("java.library.path"));
            HostLog.error("start the game with ./play from the source tree (it builds, starts the server and the host),");
            HostLog.error("or name the library's directory: java -Djava.library.path=build/lib -jar build/host/slots-host.jar");
            HostLog.error("(or give its file: --library /path/to/lib%s.so)", library.contains("/") ? "NAME" : library);
            exitCode = 3;
            return false;
        }
    }

    private void loop() throws InterruptedException {
        long next = System.nanoTime();
        while (!stopRequested) {
            for (Runnable event; (event = events.poll()) != null; ) event.run();
            if (!paused && !stopRequested) {
                long start = System.nanoTime();
                EngineRenderer.nativeRender();
                if (frameTimes != null) frameTimes.add(System.nanoTime() - start);
                listener.onFrame(++frame);
            }
            if (uncapped || (session != null && session.unpaced())) continue;
            next += periodNanos;
            long wait = next - System.nanoTime();
            if (wait > 0) {
                TimeUnit.NANOSECONDS.sleep(wait);
            } else if (-wait > periodNanos) {
                next = System.nanoTime();  // far behind: do not race to catch up
            }
        }
    }
}
