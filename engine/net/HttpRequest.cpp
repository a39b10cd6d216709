/*
 * Replaces and drops the callback and its receiver together, so neither is kept without the other
 * being updated.
 */
#include "engine/net/HttpRequest.h"

#include <utility>

namespace engine {

void HttpRequest::setResponseCallback(Ref* receiver, Callback callback) {
    receiver_.reset(receiver);
    callback_ = std::move(callback);
}

void HttpRequest::clearResponseCallback() {
    callback_ = nullptr;
    receiver_.reset();
}

}  // namespace engine
