// The URLs of the lobby-server requests keyed over the player id alone:
// base URL + "<path>?playerId=<id>&key=<key over ",playerId=<id>">", the id percent-encoded.
#pragma once

#include <string>

#include "data/DataCenter.h"
#include "engine/base/Log.h"
#include "network/BaseNetworkRequest.h"

std::string playerKeyedUrl(const char* path, const std::string& playerId);

// The GET request of such a URL for the current player; the URL is logged.
template <class Request>
Request* createPlayerKeyed(KVHTTPRequestDelegate* delegate, const char* path) {
    const std::string url = playerKeyedUrl(path, Singleton<DataCenter>::getInstance()->playerId);
    engine::log("%s", url.c_str());
    return engine::createRef<Request>(delegate, url, BaseNetworkRequest::kMethodGet,
                                      BaseNetworkRequest::kTimeoutSeconds);
}
