// The address helpers of Util: scheme upgrade, name resolution and percent-encoding.
#include <netdb.h>
#include <sys/socket.h>

#include <string>

#include "app/HttpUtility.h"
#include "app/Util.h"
#include "engine/base/Log.h"

std::string Util::http2https(const std::string& url) {
    static const std::string kPlain = "http://";
    // The match is case-sensitive and only at the start; a text shorter than the prefix simply
    // compares unequal and is returned unchanged.
    if (url.compare(0, kPlain.size(), kPlain) != 0) return url;
    return "https://" + url.substr(kPlain.size());
}

std::string Util::transformIpv4toIpv6(const std::string& url) {
    return url;
}

// Resolves the host and returns its numeric address alone. The port only serves as the service
// argument of the lookup and does not appear in the result.
std::string Util::encodeIpv6Adress(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* results = nullptr;
    const std::string service = std::to_string(port);
    const int status = getaddrinfo(host.c_str(), service.c_str(), &hints, &results);
    if (status != 0) {
        engine::log("error in getaddrinfo:%d", status);
        return "";
    }
    // A successful lookup has at least one entry, so the first serves as the fallback when no IPv6
    // entry follows.
    const addrinfo* chosen = results;
    for (const addrinfo* entry = results; entry; entry = entry->ai_next) {
        if (entry->ai_family == AF_INET6) {
            chosen = entry;
            break;
        }
    }
    char name[NI_MAXHOST] = {};
    // NI_NUMERICHOST asks for the address in digits instead of a reverse name lookup.
    const int named =
        getnameinfo(chosen->ai_addr, chosen->ai_addrlen, name, sizeof name, nullptr, 0, NI_NUMERICHOST);
    // Freed only now because chosen points into this list, and before the status check so that
    // both outcomes release it.
    freeaddrinfo(results);
    if (named != 0) {
        engine::log("error in getnameifno: %s", gai_strerror(named));
        return "";
    }
    engine::log("hostname: %s ", name);
    return name;
}

std::string Util::urlencode(const std::string& text) {
    return HttpUtility::URLEncode(text);
}
