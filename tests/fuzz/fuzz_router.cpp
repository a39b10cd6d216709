// Fuzzes the server's router with every route shape the server registers: fixed paths, the
// endpoint-named game paths and the path that captures a player id and a token.
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "http/Router.h"

namespace {

const char* const kPatterns[] = {
    "/player/create",
    "/player/login_facebook_mobile",
    "/player/playerinfo",
    "/player/collectbonus",
    "/user/getUserInfo/playerId/{playerId}/token/{token}",
    "/pay/verifyGooglePayReskin",
    "/app/lobbyConfigure.reskin",
    "/app/quorvelTypeA.spin",
    "/app/match.getRankInfo",
    "/ping",
};

const slotsrv::Router& router() {
    static const slotsrv::Router routes = [] {
        slotsrv::Router r;
        for (const char* pattern : kPatterns) {
            r.add(pattern, [pattern](const slotsrv::ApiRequest&) {
                slotsrv::Reply reply;
                reply.body = pattern;
                return reply;
            });
        }
        return r;
    }();
    return routes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    slotsrv::ApiRequest request;
    request.method = "GET";
    request.path.assign(reinterpret_cast<const char*>(data), size);
    const std::string sent = request.path;
    const slotsrv::Reply reply = router().dispatch(request);

    FUZZ_CHECK(request.path == slotsrv::collapseSlashes(request.path));
    FUZZ_CHECK(request.path == slotsrv::collapseSlashes(sent));
    // A capture is one whole, non-empty segment.
    for (const auto& capture : request.params) {
        FUZZ_CHECK(!capture.second.empty());
        FUZZ_CHECK(capture.second.find('/') == std::string::npos);
    }
    // The same path routes the same way again, slashes already collapsed.
    slotsrv::ApiRequest again;
    again.path = request.path;
    const slotsrv::Reply second = router().dispatch(again);
    FUZZ_CHECK(second.status == reply.status && second.body == reply.body);
    return 0;
}
