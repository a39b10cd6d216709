// One asynchronous GET for HttpClient: URL, tag, and the callback with the receiver it keeps alive.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

class HttpClient;
class HttpResponse;

class HttpRequest : public Ref {
  public:
    using Callback = std::function<void(HttpClient* client, HttpResponse* response)>;

    static HttpRequest* create() { return createRef<HttpRequest>(); }
    bool init() { return true; }

    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }
    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }

    // The receiver (may be null) is retained until the response has been delivered.
    void setResponseCallback(Ref* receiver, Callback callback);
    Ref* getReceiver() const { return receiver_.get(); }
    const Callback& getCallback() const { return callback_; }
    // Drops the callback and the receiver (after delivery, or when the request is abandoned).
    void clearResponseCallback();

  private:
    std::string url_;
    std::string tag_;
    Callback callback_;
    RefPtr<Ref> receiver_;
};

}  // namespace engine
