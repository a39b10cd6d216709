// One HTTP GET or form POST, performed by libcurl on the shared transfer worker
// (KVHTTPTransferWorker) and reported on the main loop to a KVHTTPRequestDelegate.
//
// Threads: until start() only the main thread touches the request. From start() the worker owns the
// transfer handle, the body and the response headers until it publishes the final state (3 or 5,
// release order); the main thread polls that state once per frame (acquire) and reads the results
// only after it. start() holds a reference that is given back on the main thread once the worker
// has published, so the object outlives its transfer even when every other owner lets go.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "network/KVHTTPRequestDelegate.h"

class KVHTTPRequest : public engine::Ref {
  public:
    enum Method { kMethodGet = 0, kMethodPost = 1 };
    enum State {
        kStateIdle = 0,
        kStateCleared = 1,
        kStateInProgress = 2,
        kStateCompleted = 3,
        kStateCancelled = 4,
        kStateFailed = 5,
    };
    // Told "completed", "cancelled", "failed" or "unknown" once the request has ended.
    using ScriptListener = std::function<void(const std::string& eventName, KVHTTPRequest* request)>;

    static constexpr int kDefaultTimeoutMs = 10000;
    static constexpr float kLongestTimeoutSeconds = 86400.0f;
    static constexpr size_t kBufferStep = 32768;

    static KVHTTPRequest* createWithUrl(KVHTTPRequestDelegate* delegate, const std::string& url, int method);

    KVHTTPRequest();
    ~KVHTTPRequest() override;

    // Set-up, while idle.
    bool initWithDelegate(KVHTTPRequestDelegate* delegate, const std::string& url, int method);
    bool initWithUrl(const std::string& url, int method);
    void setRequestUrl(const std::string& url);
    void setTimeout(float seconds);
    void setAcceptEncoding(int encoding);
    void addRequestHeader(const std::string& line);
    void addPOSTValue(const std::string& key, const std::string& value);
    void setPOSTData(const std::string& body);
    void setIsDownload(bool isDownload);
    void setScriptListener(ScriptListener listener);

    void start();
    // Forgets the delegate; a request in progress is aborted and never reports.
    void cancel();

    // The per-frame poll that start() schedules.
    virtual void update(float dt);

    // Requests started whose reference from start() is not given back yet (main thread): what a
    // caller must keep the main loop running for before it lets the scheduler go.
    static int countInFlight();

    int getRequestState() const { return requestState_.load(std::memory_order_acquire); }
    int getCurlCode() const { return curlCode_; }
    const std::string& getCurlMessage() const { return curlMessage_; }
    const std::string& getUrl() const { return url_; }
    long getTimeoutMs() const { return timeoutMs_; }

    // Results, valid once completed.
    std::string getResponseString() const;
    std::vector<unsigned char> getResponseData() const;
    const std::vector<std::string>& getResponseHeaders() const;
    long getResponseStatusCode() const;
    bool saveResponseData(const std::string& path) const;

  protected:
    void cleanup();

  private:
    // False (the handle kept) when the worker refuses the transfer.
    bool beginTransfer();
    bool submitTransfer();
    bool submitProbe();
    bool isAbandoned() const;
    // Worker side: frees the handle and the header list, then publishes the end.
    void endTransfer(int code);
    void finishTransfer(int code);
    bool isIdleFor(const char* operation) const;
    bool isCompletedFor(const char* operation) const;
    void deliver();
    void installCallbacks();
    // Every transfer, redirects included, speaks http or https only.
    static void limitToWebProtocols(void* handle);

    // The session's side (KVHTTPRequestSession.cpp): every exchange is shown to the session; a
    // replay's session answers it instead of the network.
    std::string describeForSession() const;
    bool openSessionExchange();
    void takeFromSession();
    void reportProgressToSession();
    void reportOutcomeToSession();

    // The libcurl callbacks (worker thread), with libcurl's own signatures.
    friend struct KVHTTPRequestCallbacks;

    void* handle_ = nullptr;          // CURL*, owned: created by initWithUrl, released when the transfer ends
    void* requestHeaders_ = nullptr;  // curl_slist*, owned while the transfer runs
    KVHTTPRequestDelegate* delegate_ = nullptr;  // not owned
    ScriptListener scriptListener_;
    std::atomic<int> requestState_{kStateIdle};
    bool wasCancelled_ = false;
    int curlCode_ = 0;
    std::string curlMessage_;
    std::map<std::string, std::string> postFields_;
    std::vector<std::string> headerLines_;
    std::vector<std::string> responseHeaders_;
    long responseCode_ = 0;
    std::vector<char> responseBuffer_;  // body, then one zero byte
    size_t responseLength_ = 0;
    bool isDownload_ = false;
    long expectedLength_ = 0;
    std::atomic<long> bytesReceived_{0};
    long bytesReported_ = 0;
    long timeoutMs_ = kDefaultTimeoutMs;
    std::string url_;
    std::string postData_;
    uint64_t sessionTicket_ = 0;
    bool fedBySession_ = false;
};
