// A request as the handlers see it (independent of the HTTP library) and the answer they give.
#pragma once

#include <map>
#include <string>

namespace slotsrv {

using Params = std::map<std::string, std::string>;

struct ApiRequest {
    std::string method;
    std::string path;  // slashes collapsed
    Params params;     // query, form body and path captures; the first value of a repeated name

    std::string param(const char* name) const {
        auto it = params.find(name);
        return it == params.end() ? std::string() : it->second;
    }
    bool has(const char* name) const { return params.count(name) != 0; }
};

struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
};

}  // namespace slotsrv
