/*
 * Matches a path segment by segment against the patterns in the order they were added, and the
 * first full match handles the request. A capturing pattern therefore hides a literal one of the
 * same length added after it. The route list has no lock, so add() calls belong before the first
 * dispatch from a worker thread.
 */
#include "http/Router.h"

#include "api/Replies.h"

namespace slotsrv {

namespace {

std::vector<std::string> split(const std::string& path) {
    std::vector<std::string> out;
    size_t begin = 0;
    while (begin < path.size()) {
        size_t end = path.find('/', begin);
        if (end == std::string::npos) end = path.size();
        // Empty pieces are dropped, so "/a/b/" matches the pattern "/a/b".
        if (end > begin) out.push_back(path.substr(begin, end - begin));
        begin = end + 1;
    }
    return out;
}

bool isCapture(const std::string& segment) {
    // "{}" has no name to capture into and is compared as literal text.
    return segment.size() > 2 && segment.front() == '{' && segment.back() == '}';
}

}  // namespace

std::string collapseSlashes(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == '/' && !out.empty() && out.back() == '/') continue;
        out.push_back(c);
    }
    return out;
}

void Router::add(const std::string& pattern, Handler handler) {
    routes_.push_back({split(pattern), std::move(handler)});
}

Reply Router::dispatch(ApiRequest& request) const {
    request.path = collapseSlashes(request.path);
    const std::vector<std::string> segments = split(request.path);
    for (const Route& route : routes_) {
        if (route.segments.size() != segments.size()) continue;
        Params captures;
        bool match = true;
        for (size_t i = 0; i < segments.size() && match; ++i) {
            const std::string& want = route.segments[i];
            if (isCapture(want)) {
                captures[want.substr(1, want.size() - 2)] = segments[i];
            } else {
                match = want == segments[i];
            }
        }
        if (!match) continue;
        // Copied only after a full match, so a failed pattern leaves nothing in params. A capture
        // replaces a query value: "/user/7?id=9" on "/user/{id}" gives id = 7.
        for (auto& capture : captures) request.params[capture.first] = capture.second;
        return route.handler(request);
    }
    return errorReply(makeError(ErrorCode::NotFound, "no such path"));
}

}  // namespace slotsrv
