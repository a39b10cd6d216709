package com.tolvari.desktop;

import com.tolvari.util.C;
import java.net.URI;
import java.net.http.HttpClient;
import java.net.http.HttpRequest;
import java.net.http.HttpResponse;
import java.time.Duration;
import java.util.UUID;
import java.util.concurrent.Executor;

/**
 * A store purchase as the phone's store would run it: the store answers with purchase data and a
 * signature, the library signs a verification URL, the host asks the verification server and hands
 * its JSON answer back to the library. Every call into the library runs on the render thread.
 */
final class StoreSimulator {
    static final String UNSIGNED = "desktop-unsigned";

    /** What the simulated store does with a purchase. */
    enum Outcome {
        /** Purchased: verified by the server, then handed to the library. */
        SUCCESS,
        /** The player cancels: nothing is verified or handed over. */
        CANCEL,
        /** The store reports the purchase as not completed; the verification server refuses it. */
        REFUSE
    }

    private final DesktopServices.Settings settings;
    private final Executor renderThread;
    private final HttpClient http = HttpClient.newBuilder().connectTimeout(Duration.ofSeconds(10)).build();

    StoreSimulator(DesktopServices.Settings settings, Executor renderThread) {
        this.settings = settings;
        this.renderThread = renderThread;
    }

    void buy(String productAndPlayer) {
        int split = productAndPlayer == null ? -1 : productAndPlayer.indexOf("||");
        if (split < 0) {
            HostLog.error("store: not a purchase request: %s", productAndPlayer);
            return;
        }
        String product = productAndPlayer.substring(0, split);
        String player = productAndPlayer.substring(split + 2);
        HostLog.info("store: purchase of %s started (simulated)", product);
        background("store", () -> {
            pause(settings.simulatedDelayMillis);
            if (settings.storeOutcome == Outcome.CANCEL) {
                HostLog.info("store: purchase of %s cancelled", product);
                return;
            }
            String data = purchaseData(orderId(), product, player, settings.storeOutcome == Outcome.SUCCESS);
            renderThread.execute(() -> {
                String url = Natives.text("getGooglePayUrl", () -> C.getGooglePayUrl(data, UNSIGNED));
                if (url == null || url.isEmpty()) {
                    HostLog.error("store: the library gave no verification URL");
                    return;
                }
                background("store-verify", () -> verify(url));
            });
        });
    }

    private void verify(String url) {
        URI uri;
        try {
            uri = URI.create(VerificationUrl.encode(url));
        } catch (IllegalArgumentException e) {
            HostLog.error("store: bad verification URL: %s", e.getMessage());
            return;
        }
        if (!"http".equals(uri.getScheme()) && !"https".equals(uri.getScheme())) {
            HostLog.error("store: verification URL is not http(s)");
            return;
        }
        try {
            HttpRequest request = HttpRequest.newBuilder(uri).timeout(Duration.ofSeconds(30)).GET().build();
            HttpResponse<String> response = http.send(request, HttpResponse.BodyHandlers.ofString());
            if (response.statusCode() != 200) {
                HostLog.error("store: purchase refused: verification at %s answered %d", uri.getPath(),
                        response.statusCode());
                return;
            }
            HostLog.info("store: purchase verified");
            String json = response.body();
            renderThread.execute(() -> Natives.call("androidPaymentSucceed", () -> C.androidPaymentSucceed(json)));
        } catch (Exception e) {
            HostLog.error("store: verification at %s failed: %s", uri.getPath(), e);
        }
    }

    private String orderId() {
        return settings.storeOrderId.isEmpty() ? "DESKTOP." + UUID.randomUUID() : settings.storeOrderId;
    }

    /** The purchase record a store hands over, as JSON; state 0 is purchased, 1 not completed. */
    static String purchaseData(String orderId, String product, String player, boolean purchased) {
        return "{\"orderId\":\"" + json(orderId) + "\",\"packageName\":\"com.tolvari.casinos\","
                + "\"productId\":\"" + json(product) + "\",\"purchaseTime\":" + System.currentTimeMillis()
                + ",\"purchaseState\":" + (purchased ? 0 : 1) + ",\"developerPayload\":\"" + json(player)
                + "\",\"purchaseToken\":\"" + UUID.randomUUID() + "\"}";
    }

    private static String json(String text) {
        StringBuilder out = new StringBuilder();
        for (char c : text.toCharArray()) {
            if (c == '"' || c == '\\') {
                out.append('\\').append(c);
            } else if (c < 0x20) {
                out.append(String.format("\\u%04x", (int) c));
            } else {
                out.append(c);
            }
        }
        return out.toString();
    }

    private static void background(String name, Runnable work) {
        Thread thread = new Thread(work, name);
        thread.setDaemon(true);
        thread.start();
    }

    private static void pause(long millis) {
        try {
            Thread.sleep(millis);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }
}
