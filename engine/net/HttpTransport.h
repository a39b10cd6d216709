// The transfer backend of HttpClient, run on its worker thread: libcurl, or the null twin that has
// no network. Transfers carry plain data only: engine objects never leave the main thread.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct HttpTransfer {
    std::string url;
    long timeoutMillis = 30000;
    std::string caBundle;  // empty: the TLS library's default store
};

struct HttpResult {
    bool transferred = false;  // a complete HTTP answer arrived (any status)
    long status = 0;
    std::vector<char> body;
    std::string error;  // why the transfer failed; empty when transferred
};

class HttpTransport {
  public:
    virtual ~HttpTransport() = default;
    // Blocks until done, failed, or `stop` becomes true (then fails at once).
    virtual HttpResult perform(const HttpTransfer& transfer, const std::atomic<bool>& stop) = 0;
};

// GET over libcurl: HTTP and HTTPS only (redirects too), TLS peer and host verification on.
std::unique_ptr<HttpTransport> makeCurlTransport();

// Fails every transfer: logic runs without a network.
class NullHttpTransport : public HttpTransport {
  public:
    HttpResult perform(const HttpTransfer& transfer, const std::atomic<bool>& stop) override;
};

}  // namespace engine
