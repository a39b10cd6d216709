// Routes requests to handlers by path. A pattern is a path whose "{name}" segments capture into
// the request's params ("/user/getUserInfo/playerId/{playerId}/token/{token}"); repeated slashes
// in a request path count as one, so "//user/..." finds "/user/...".
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "api/ApiRequest.h"

namespace slotsrv {

using Handler = std::function<Reply(const ApiRequest&)>;

class Router {
  public:
    void add(const std::string& pattern, Handler handler);
    // Unknown paths get the JSON not-found error.
    Reply dispatch(ApiRequest& request) const;

  private:
    struct Route {
        std::vector<std::string> segments;
        Handler handler;
    };
    std::vector<Route> routes_;
};

std::string collapseSlashes(const std::string& path);

}  // namespace slotsrv
