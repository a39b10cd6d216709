package com.tolvari.desktop;

import java.net.URLEncoder;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;
import java.util.Set;

/**
 * The library hands purchase-verification URLs over with their query values verbatim (JSON, Base64);
 * before sending, the host percent-encodes each value. Values are split at "&name=" for the names
 * these URLs carry, so a value may itself hold "&" or "=".
 */
final class VerificationUrl {
    private static final Set<String> NAMES = Set.of("playerId", "data", "signature", "userId", "key", "appId",
            "sandbox");

    private VerificationUrl() {}

    static String encode(String url) {
        int question = url.indexOf('?');
        if (question < 0) return url;
        List<String> parts = new ArrayList<>();
        String query = url.substring(question + 1);
        int start = 0;
        for (int i = 0; i < query.length(); i++) {
            if (query.charAt(i) == '&' && startsWithName(query, i + 1)) {
                parts.add(query.substring(start, i));
                start = i + 1;
            }
        }
        parts.add(query.substring(start));
        StringBuilder out = new StringBuilder(url.substring(0, question + 1));
        for (int i = 0; i < parts.size(); i++) {
            if (i > 0) out.append('&');
            String part = parts.get(i);
            int equals = part.indexOf('=');
            if (equals < 0) {
                out.append(escape(part));
            } else {
                out.append(escape(part.substring(0, equals))).append('=').append(escape(part.substring(equals + 1)));
            }
        }
        return out.toString();
    }

    private static boolean startsWithName(String query, int at) {
        int equals = query.indexOf('=', at);
        return equals > at && NAMES.contains(query.substring(at, equals));
    }

    private static String escape(String value) {
        return URLEncoder.encode(value, StandardCharsets.UTF_8).replace("+", "%20");
    }
}
