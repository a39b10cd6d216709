// Lobby-server request keys: lower-case hex MD5 of the API secret followed by the signed text,
// a fixed sequence of ",name=value" pairs over the values exactly as received.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "api/ApiRequest.h"
#include "util/Result.h"

namespace slotsrv {

class RequestKey {
  public:
    explicit RequestKey(std::string secret) : secret_(std::move(secret)) {}

    // Ok when the request's "key" signs the named parameters, in this order.
    Status check(const ApiRequest& request, std::initializer_list<const char*> names) const;
    // The key for a signed text (what a client sends).
    std::string keyFor(const std::string& signedText) const;

  private:
    std::string secret_;
};

}  // namespace slotsrv
