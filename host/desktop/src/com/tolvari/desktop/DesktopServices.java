package com.tolvari.desktop;

import com.tolvari.util.C;
import java.awt.Desktop;
import java.io.IOException;
import java.net.URI;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardCopyOption;
import java.util.Arrays;
import java.util.HashMap;
import java.util.Map;
import java.util.Timer;
import java.util.TimerTask;
import java.util.UUID;
import java.util.concurrent.ConcurrentLinkedQueue;
import java.util.concurrent.Executor;
import java.util.stream.Collectors;

/**
 * The desktop's stand-ins for the phone's services behind the call-outs of U: persistent device and
 * advertising ids, the avatar directory, a simulated store purchase and Facebook login, a logged
 * interstitial and reminder. Results go back into the library through C on the render thread.
 */
public final class DesktopServices {
    /** How the simulated services behave. */
    public static final class Settings {
        Path dataDir = Paths.get(System.getProperty("slots.dataDir",
                Paths.get(System.getProperty("user.home"), ".slots-desktop").toString()));
        boolean facebookSucceeds = true;
        String facebookToken = "";
        StoreSimulator.Outcome storeOutcome = StoreSimulator.Outcome.SUCCESS;
        String storeOrderId = "";  // empty: a new order id for every purchase
        boolean openUrls;
        long simulatedDelayMillis = 300;
    }

    private static final ConcurrentLinkedQueue<Runnable> UNHOSTED_EVENTS = new ConcurrentLinkedQueue<>();
    private static volatile DesktopServices current;

    private final Settings settings;
    private final Executor renderThread;
    private final StoreSimulator store;
    private final Timer reminders = new Timer("reminders", true);
    private TimerTask reminder;
    private final Map<String, String> ids = new HashMap<>();
    private boolean interstitialsReady;

    DesktopServices(Settings settings, Executor renderThread) {
        this.settings = settings;
        this.renderThread = renderThread;
        this.store = new StoreSimulator(settings, renderThread);
    }

    /** The installed services; without a host, default settings and events held for drainPendingEvents. */
    public static DesktopServices current() {
        DesktopServices services = current;
        if (services != null) return services;
        synchronized (DesktopServices.class) {
            if (current == null) current = new DesktopServices(new Settings(), UNHOSTED_EVENTS::add);
            return current;
        }
    }

    static void install(DesktopServices services) { current = services; }

    /** Without a render loop: runs the results queued so far on the calling thread. */
    public static int drainPendingEvents() {
        int count = 0;
        for (Runnable event; (event = UNHOSTED_EVENTS.poll()) != null; count++) event.run();
        return count;
    }

    public void log(String message) { HostLog.info("%s", message); }

    public void unused(String method, Object... args) {
        String shown = Arrays.stream(args).map(String::valueOf).collect(Collectors.joining(", "));
        HostLog.info("U.%s(%s): not used on the desktop", method, shown);
    }

    public void initInterstitials() {
        interstitialsReady = true;
        HostLog.info("interstitials ready");
    }

    public void showInterstitial() {
        HostLog.info(interstitialsReady ? "interstitial shown" : "interstitial skipped: not initialised");
    }

    public synchronized String deviceId() { return ids.computeIfAbsent("device-id", this::persistentId); }

    public synchronized String advertisingId() {
        return ids.computeIfAbsent("advertising-id", this::persistentId);
    }

    /** The avatar directory with a trailing separator, or "NONE" when it cannot be made. */
    public String avatarPath() {
        Path dir = settings.dataDir.resolve("avatars").toAbsolutePath();
        try {
            Files.createDirectories(dir);
            return dir + "/";
        } catch (IOException e) {
            HostLog.error("no avatar directory %s: %s", dir, e.getMessage());
            return "NONE";
        }
    }

    public void buyItem(String productAndPlayer) { store.buy(productAndPlayer); }

    public void loginFacebook() {
        HostLog.info("Facebook login started (simulated)");
        later(() -> renderThread.execute(() -> {
            if (settings.facebookSucceeds) {
                String token = settings.facebookToken.isEmpty() ? "desktop-" + deviceId() : settings.facebookToken;
                HostLog.info("Facebook login succeeded");
                Natives.call("fbloginsuccess", () -> C.fbloginsuccess(token));
            } else {
                HostLog.info("Facebook login failed");
                Natives.call("fbloginfailed", C::fbloginfailed);
            }
        }));
    }

    public void logoutFacebook() { HostLog.info("Facebook login forgotten"); }

    public synchronized void scheduleBonusReminder(int seconds) {
        if (reminder != null) reminder.cancel();
        HostLog.info("bonus reminder in %d s", seconds);
        reminder = new TimerTask() {
            @Override
            public void run() { HostLog.info("reminder: the bonus is ready"); }
        };
        reminders.schedule(reminder, Math.max(0, seconds) * 1000L);
    }

    public void openUrl(String purpose, String url) {
        HostLog.info("open %s URL %s", purpose, url);
        if (!settings.openUrls || url == null) return;
        try {
            URI uri = new URI(url);
            String scheme = uri.getScheme() == null ? "" : uri.getScheme().toLowerCase();
            if (!scheme.equals("http") && !scheme.equals("https")) {
                HostLog.error("not opening %s: only http and https links open", url);
            } else if (Desktop.isDesktopSupported() && Desktop.getDesktop().isSupported(Desktop.Action.BROWSE)) {
                Desktop.getDesktop().browse(uri);
            }
        } catch (Exception e) {
            HostLog.error("cannot open %s: %s", url, e.getMessage());
        }
    }

    private void later(Runnable action) {
        Thread thread = new Thread(() -> {
            try {
                Thread.sleep(settings.simulatedDelayMillis);
            } catch (InterruptedException e) {
                return;
            }
            action.run();
        }, "simulated-service");
        thread.setDaemon(true);
        thread.start();
    }

    private String persistentId(String name) {
        Path file = settings.dataDir.resolve(name);
        try {
            if (Files.isRegularFile(file)) {
                String stored = Files.readString(file, StandardCharsets.UTF_8).trim();
                if (!stored.isEmpty()) return stored;
            }
            String fresh = UUID.randomUUID().toString();
            Files.createDirectories(settings.dataDir);
            Path temporary = Files.createTempFile(settings.dataDir, name, ".tmp");
            Files.writeString(temporary, fresh, StandardCharsets.UTF_8);
            Files.move(temporary, file, StandardCopyOption.ATOMIC_MOVE, StandardCopyOption.REPLACE_EXISTING);
            return fresh;
        } catch (IOException e) {
            HostLog.error("%s not stored in %s (kept for this run only): %s", name, settings.dataDir,
                    e.getMessage());
            return UUID.randomUUID().toString();
        }
    }
}
