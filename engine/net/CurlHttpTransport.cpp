/*
 * Performs one blocking HTTP transfer per call, each on its own libcurl handle. configure() points
 * the handle at the caller's stop flag and at the buffers for the body and the error text, and
 * libcurl then fills or polls them through the two callbacks while perform() waits.
 */
#include <curl/curl.h>

#include <mutex>

#include "engine/net/HttpTransport.h"

namespace engine {
namespace {

// Called once per received chunk, so it appends. Returning any count other than the bytes given
// would make libcurl fail the transfer.
size_t appendBody(char* data, size_t size, size_t count, void* userData) {
    auto* body = static_cast<std::vector<char>*>(userData);
    body->insert(body->end(), data, data + size * count);
    return size * count;
}

// A non-zero return makes libcurl abort the transfer, which is how a raised stop flag ends
// perform() early.
int abortWhenStopped(void* userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(userData)->load() ? 1 : 0;
}

class CurlHttpTransport : public HttpTransport {
  public:
    HttpResult perform(const HttpTransfer& transfer, const std::atomic<bool>& stop) override {
        HttpResult result;
        CURL* curl = curl_easy_init();
        if (!curl) {
            result.error = "cannot create a transfer";
            return result;
        }
        char errorText[CURL_ERROR_SIZE] = {};
        configure(curl, transfer, stop, result.body, errorText);
        const CURLcode code = curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
        curl_easy_cleanup(curl);
        // An HTTP error such as 404 still counts as transferred, so callers must check the status
        // too.
        result.transferred = code == CURLE_OK;
        // A transfer that broke off may have left a status and part of a body; both are wiped so
        // that nobody takes them for a full answer.
        if (!result.transferred) {
            result.status = 0;
            result.body.clear();
            result.error = stop.load() ? "cancelled" : (errorText[0] ? errorText : curl_easy_strerror(code));
        }
        return result;
    }

  private:
    // The handle keeps pointers to body, stop and errorText, so all three must outlive
    // curl_easy_perform().
    static void configure(CURL* curl, const HttpTransfer& transfer, const std::atomic<bool>& stop,
                          std::vector<char>& body, char* errorText) {
        curl_easy_setopt(curl, CURLOPT_URL, transfer.url.c_str());
        // Keeps libcurl from using signals for time-outs, which do not mix with running on a
        // worker thread.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, transfer.timeoutMillis);
        // A URL that arrives from a server must not reach files or other protocols.
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!transfer.caBundle.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, transfer.caBundle.c_str());
        curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(curl, CURLOPT_USERAGENT, "slots-engine-http/1");
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
        // The progress callback is off by default; without this line the stop flag would not be
        // read during a transfer.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abortWhenStopped);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stop);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    }
};

}  // namespace

std::unique_ptr<HttpTransport> makeCurlTransport() {
    // Once per process, before the worker thread that uses it starts.
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    return std::make_unique<CurlHttpTransport>();
}

}  // namespace engine
