/*
 * Turns a finished transfer into a response, taking over its body and error text; a complete
 * answer with status 404 fails as "HTTP 404".
 */
#include "engine/net/HttpResponse.h"

#include <utility>

#include "engine/net/HttpTransport.h"

namespace engine {

HttpResponse::HttpResponse(HttpRequest* request, HttpResult&& result)
    : request_(request),
      succeeded_(result.transferred && result.status >= 200 && result.status < 300),
      status_(result.status),
      body_(std::move(result.body)),
      error_(std::move(result.error)) {
    if (result.transferred && !succeeded_) error_ = "HTTP " + std::to_string(status_);
}

}  // namespace engine
