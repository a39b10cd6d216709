// How a request reports its outcome; always called on the main loop, at most once per request.
#pragma once

class KVHTTPRequest;

class KVHTTPRequestDelegate {
  public:
    virtual ~KVHTTPRequestDelegate() = default;

    // The transfer completed, whatever the HTTP status.
    virtual void requestFinished(KVHTTPRequest* /*request*/) {}
    // The transfer failed (name resolution, connection, TLS, time-out).
    virtual void requestFailed(KVHTTPRequest* /*request*/) {}
    // Download progress, only for requests with setIsDownload(true).
    virtual void requestProgress(KVHTTPRequest* /*request*/, long /*bytesSoFar*/, long /*expectedLength*/) {}
};
