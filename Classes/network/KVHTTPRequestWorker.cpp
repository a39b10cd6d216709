// The transfer side of KVHTTPRequest: handed to the shared worker at start(), then the final state,
// published last. Nothing here touches the request after finishTransfer(): from then on the main
// thread owns it.
#include <curl/curl.h>

#include <string>

#include "network/KVHTTPRequest.h"
#include "network/KVHTTPTransferWorker.h"

namespace {

// An empty text passes length 0, which makes libcurl measure it with strlen; the result is empty
// too, as it is when the encoding fails.
std::string escaped(CURL* handle, const std::string& text) {
    char* out = curl_easy_escape(handle, text.data(), static_cast<int>(text.size()));
    if (!out) return std::string();
    std::string result(out);
    curl_free(out);
    return result;
}

}  // namespace

void KVHTTPRequest::limitToWebProtocols(void* handle) {
    // Addresses come from server answers: a file:// or other scheme, or a redirect to one, must
    // not make the client read local files or speak another protocol.
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
}

// On false the transfer was not taken: endTransfer() will not run, and the handle and header list
// stay with the request.
bool KVHTTPRequest::beginTransfer() {
    CURL* curl = handle_;
    if (!curl) return false;
    if (!postFields_.empty()) {
        // Fields a=1 and b="x y" become "a=1&b=x%20y&"; the separator after the last pair stays.
        std::string body;
        for (const auto& [key, value] : postFields_) {
            body += escaped(curl, key) + "=" + escaped(curl, value) + "&";
        }
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // The size goes in before the body because CURLOPT_COPYPOSTFIELDS copies that many bytes
        // at once; the copy lets the local string die here.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, body.c_str());
    }
    curl_slist* headers = nullptr;
    for (const std::string& line : headerLines_) headers = curl_slist_append(headers, line.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // libcurl keeps only the pointer to this list, so it must outlive the transfer; endTransfer()
    // frees it.
    requestHeaders_ = headers;
    // From here the worker owns the handle; a refusal leaves it with the main thread.
    return isDownload_ ? submitProbe() : submitTransfer();
}

bool KVHTTPRequest::isAbandoned() const {
    return requestState_.load(std::memory_order_acquire) == kStateCancelled;
}

// Both callbacks hold a bare `this` and run on the worker, so the request must stay alive until
// endTransfer() has published the final state.
bool KVHTTPRequest::submitTransfer() {
    return KVHTTPTransferWorker::shared().submit(
        {handle_, [this] { return isAbandoned(); }, [this](int code) { endTransfer(code); }});
}

// Runs a body-less request on a second handle, then queues the real transfer from that request's
// callback. If no probe handle can be made, the download starts without a known length.
bool KVHTTPRequest::submitProbe() {
    // The content length first, so progress has something to count against.
    CURL* probe = curl_easy_init();
    if (!probe) return submitTransfer();
    curl_easy_setopt(probe, CURLOPT_URL, url_.c_str());
    limitToWebProtocols(probe);
    curl_easy_setopt(probe, CURLOPT_NOBODY, 1L);
    // Without this, libcurl may use signals for name-lookup timeouts, which does not work in a
    // threaded program.
    curl_easy_setopt(probe, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(probe, CURLOPT_TIMEOUT_MS, timeoutMs_);
    curl_easy_setopt(probe, CURLOPT_USERAGENT, "libcurl");
    auto probed = [this, probe](int code) {
        curl_off_t length = -1;
        // A failed probe, an unknown length (-1) or a length of 0 leaves expectedLength_ as it
        // was; the download goes ahead all the same.
        if (code == CURLE_OK &&
            curl_easy_getinfo(probe, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length > 0) {
            expectedLength_ = static_cast<long>(length);
        }
        curl_easy_cleanup(probe);
        // This runs on the worker after submit() has already returned true, so a cancel or a
        // refusal here can only be reported through endTransfer().
        if (isAbandoned()) {
            endTransfer(CURLE_ABORTED_BY_CALLBACK);
        } else if (!submitTransfer()) {
            endTransfer(CURLE_FAILED_INIT);
        }
    };
    if (KVHTTPTransferWorker::shared().submit({probe, [this] { return isAbandoned(); }, probed})) return true;
    curl_easy_cleanup(probe);
    return false;
}

void KVHTTPRequest::endTransfer(int code) {
    // The status must be read before the cleanup below destroys the handle that holds it.
    curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &responseCode_);
    curl_easy_cleanup(handle_);
    handle_ = nullptr;
    curl_slist_free_all(static_cast<curl_slist*>(requestHeaders_));
    requestHeaders_ = nullptr;
    finishTransfer(code);
}

// Also called by takeFromSession() for a replay, so it must not use handle_.
void KVHTTPRequest::finishTransfer(int code) {
    curlCode_ = code;
    curlMessage_ =
        code == CURLE_OK ? std::string() : std::string(curl_easy_strerror(static_cast<CURLcode>(code)));
    // The release store comes last so that a thread that sees the final state with an acquire load
    // also sees the code, message and body. Only the curl code decides: a 404 answer with CURLE_OK
    // counts as completed.
    requestState_.store(code == CURLE_OK ? kStateCompleted : kStateFailed, std::memory_order_release);
}

// Static members fit the plain function pointers libcurl takes; the request itself travels as the
// user pointer.
struct KVHTTPRequestCallbacks {
    static size_t onWriteData(char* data, size_t size, size_t count, void* self);
    static size_t onWriteHeader(char* data, size_t size, size_t count, void* self);
    static int onProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t);
};

void KVHTTPRequest::installCallbacks() {
    curl_easy_setopt(handle_, CURLOPT_WRITEFUNCTION, &KVHTTPRequestCallbacks::onWriteData);
    curl_easy_setopt(handle_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(handle_, CURLOPT_HEADERFUNCTION, &KVHTTPRequestCallbacks::onWriteHeader);
    curl_easy_setopt(handle_, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(handle_, CURLOPT_XFERINFOFUNCTION, &KVHTTPRequestCallbacks::onProgress);
    curl_easy_setopt(handle_, CURLOPT_XFERINFODATA, this);
    // libcurl skips the progress function unless this is switched to 0, and a cancel would then
    // not stop a transfer from inside.
    curl_easy_setopt(handle_, CURLOPT_NOPROGRESS, 0L);
}

size_t KVHTTPRequestCallbacks::onWriteData(char* data, size_t size, size_t count, void* self) {
    auto* request = static_cast<KVHTTPRequest*>(self);
    const size_t chunk = size * count;
    const size_t length = request->responseLength_;
    // Publishes the bytes held before this chunk, and only while they do not exceed the probed
    // length.
    if (request->isDownload_ && length > 0 && request->expectedLength_ > 0 &&
        length <= static_cast<size_t>(request->expectedLength_)) {
        request->bytesReceived_.store(static_cast<long>(length), std::memory_order_release);
    }
    std::vector<char>& buffer = request->responseBuffer_;
    size_t capacity = buffer.capacity();
    if (length + chunk + 1 > capacity) {
        while (length + chunk + 1 > capacity) capacity += KVHTTPRequest::kBufferStep;
        buffer.reserve(capacity);
    }
    // Cuts off the terminator of the previous call. With 5 bytes held and 3 arriving, the buffer
    // goes from 6 to 5, then 8, then 9 with the new terminator, and responseLength_ becomes 8.
    buffer.resize(length);
    buffer.insert(buffer.end(), data, data + chunk);
    buffer.push_back('\0');
    request->responseLength_ = length + chunk;
    // Any other count would make libcurl end the transfer with a write error.
    return chunk;
}

size_t KVHTTPRequestCallbacks::onWriteHeader(char* data, size_t size, size_t count, void* self) {
    auto* request = static_cast<KVHTTPRequest*>(self);
    request->responseHeaders_.emplace_back(data, size * count);
    return size * count;
}

int KVHTTPRequestCallbacks::onProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* request = static_cast<KVHTTPRequest*>(self);
    // A non-zero result makes libcurl stop with CURLE_ABORTED_BY_CALLBACK.
    return request->requestState_.load(std::memory_order_acquire) == KVHTTPRequest::kStateCancelled ? 1 : 0;
}
