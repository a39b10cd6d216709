// The outcome of an HttpRequest, delivered on the main loop: success, status, body, error text.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/net/HttpRequest.h"

namespace engine {

struct HttpResult;

class HttpResponse : public Ref {
  public:
    // A response that owns its reference count of one; the client releases it after delivery.
    HttpResponse(HttpRequest* request, HttpResult&& result);

    HttpRequest* getHttpRequest() const { return request_.get(); }
    const std::string& getUrl() const { return request_->getUrl(); }
    const std::string& getTag() const { return request_->getTag(); }

    // Transferred with a 2xx status.
    bool isSucceed() const { return succeeded_; }
    // HTTP status; 0 when nothing was received (connection refused, time-out, bad URL).
    long getResponseCode() const { return status_; }
    const std::vector<char>& getResponseData() const { return body_; }
    // Empty on success; the transport's message or "HTTP <status>" otherwise.
    const std::string& getErrorBuffer() const { return error_; }

  private:
    RefPtr<HttpRequest> request_;
    bool succeeded_;
    long status_;
    std::vector<char> body_;
    std::string error_;
};

}  // namespace engine
