// BaseNetworkRequest: a KVHTTPRequest that is its own delegate. A completed transfer is parsed once
// and decoded (into the data centre or the request's own fields) before the caller's delegate hears
// of it, so a completion handler only looks at decodeOk and the decoded results.
//
// The caller sees requestFinished with decodeOk true (decoded), requestFinished with decodeOk false
// (the body is not JSON, or the answer was rejected), or requestFailed (the transfer failed).
#pragma once

#include <json/forwards.h>

#include <atomic>
#include <string>

#include "network/KVHTTPRequest.h"
#include "network/KVHTTPRequestDelegate.h"

class BaseNetworkRequest : public KVHTTPRequest, public KVHTTPRequestDelegate {
  public:
    static constexpr float kTimeoutSeconds = 10.0f;

    // Sets up the transfer with this request as its delegate; `delegate` is the caller's (not owned).
    virtual bool init(KVHTTPRequestDelegate* delegate, const std::string& url, int method, float timeout);

    // Decodes the received body.
    virtual void decode();
    // Decodes `text` as if it had been received: decodeOk := true; text that is not JSON clears it,
    // anything else goes to the API class's decodeAnswer, parsed once.
    virtual void decode(const std::string& text);

    int getErrorCode() const { return errorCode; }

    // Decodes on a thread of its own and tells the caller on the main loop afterwards. Only for
    // requests whose decoder writes nothing but the request itself: the data centre is main-thread only.
    void createDecodeThread();

    void requestFinished(KVHTTPRequest* request) override;
    void requestFailed(KVHTTPRequest* request) override;
    void requestProgress(KVHTTPRequest* request, long bytesSoFar, long expectedLength) override;

    // True once the answer has been accepted.
    bool decodeOk = false;

  protected:
    // The API class's decoder, given the parsed answer and its text; it may clear decodeOk.
    virtual void decodeAnswer(const Json::Value& root, const std::string& body);
    // A line logged when the body is not JSON; none by default.
    virtual const char* decodeFailureLog() const { return nullptr; }

    int errorCode = 0;                               // no request sets it
    KVHTTPRequestDelegate* outerDelegate = nullptr;  // the caller's, not owned

  private:
    void pollDecodeThread();
    void requestThreadFinish();

    std::atomic<bool> decodeThreadDone_{false};
};
