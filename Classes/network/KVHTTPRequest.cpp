// Sections: helpers; creation and set-up; running (main thread); results.
// The transfer side (the shared worker's callbacks and libcurl callbacks) is in KVHTTPRequestWorker.cpp.
#include "network/KVHTTPRequest.h"

#include <curl/curl.h>

#include <cstdio>
#include <mutex>
#include <utility>

#include "app/CaBundlePath.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/nodes/Creation.h"
#include "network/AssertLog.h"
#include "network/KVHTTPTransferWorker.h"

// --- helpers -------------------------------------------------------------------------------------

namespace {

// libcurl's global set-up is not thread-safe: it runs once, on the main thread, before the first
// handle exists and so before any worker can start.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_ALL); });
}

engine::Scheduler* scheduler() {
    return engine::Director::getInstance()->getScheduler();
}

// Main thread only: start() and the poll that gives its reference back.
int inFlight = 0;

}  // namespace

// "<operation>: <reason>", e.g. "setTimeout: request not idle".
#define KV_REQUEST_ASSERT(operation, reason) \
    NETWORK_ASSERT_FAILED((std::string(operation) + ": " + (reason)).c_str())

// --- creation and set-up -------------------------------------------------------------------------

KVHTTPRequest* KVHTTPRequest::createWithUrl(KVHTTPRequestDelegate* delegate, const std::string& url,
                                            int method) {
    return engine::createInitialised<KVHTTPRequest>(
        [&](KVHTTPRequest& request) { return request.initWithDelegate(delegate, url, method); });
}

KVHTTPRequest::KVHTTPRequest() = default;

KVHTTPRequest::~KVHTTPRequest() {
    // Frees the handle of a request that was never started; a started one cannot get here before
    // update() gives back the reference taken by start().
    cleanup();
}

// Tells a setter whether it may go on. Idle passes quietly; cleared, completed and failed are
// reported but still pass, which is why the setters check handle_ themselves; in progress and
// cancelled are refused.
bool KVHTTPRequest::isIdleFor(const char* operation) const {
    const int state = getRequestState();
    if (state == kStateIdle) return true;
    KV_REQUEST_ASSERT(operation, "request not idle");
    // Once a worker owns the handle, changing it would race with the transfer.
    return state != kStateInProgress && state != kStateCancelled;
}

bool KVHTTPRequest::initWithDelegate(KVHTTPRequestDelegate* delegate, const std::string& url, int method) {
    delegate_ = delegate;
    return initWithUrl(url, method);
}

bool KVHTTPRequest::initWithUrl(const std::string& url, int method) {
    if (!isIdleFor("initWithUrl")) return false;
    if (url.empty()) KV_REQUEST_ASSERT("initWithUrl", "invalid url");
    initCurlOnce();
    // A repeated init replaces the handle, and the new one starts from libcurl's defaults. Options
    // set earlier are lost with the old handle, so setTimeout, setPOSTData and the like belong
    // after init.
    if (handle_) curl_easy_cleanup(handle_);
    handle_ = curl_easy_init();
    if (!handle_) return false;
    url_ = url;
    isDownload_ = false;
    expectedLength_ = 0;
    timeoutMs_ = kDefaultTimeoutMs;
    curl_easy_setopt(handle_, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 makes libcurl check that the certificate names the host; VERIFYPEER alone checks only the
    // chain of trust.
    curl_easy_setopt(handle_, CURLOPT_SSL_VERIFYHOST, 2L);
    const std::string caBundle = caBundlePath();
    // Without a bundle path libcurl keeps its own default certificate store.
    if (!caBundle.empty()) curl_easy_setopt(handle_, CURLOPT_CAINFO, caBundle.c_str());
    curl_easy_setopt(handle_, CURLOPT_URL, url_.c_str());
    limitToWebProtocols(handle_);
    curl_easy_setopt(handle_, CURLOPT_USERAGENT, "libcurl");
    curl_easy_setopt(handle_, CURLOPT_TIMEOUT_MS, timeoutMs_);
    // Keeps libcurl from using signals for time-outs, which would be unsafe with transfers running
    // off the main thread.
    curl_easy_setopt(handle_, CURLOPT_NOSIGNAL, 1L);
    if (method == kMethodPost) {
        curl_easy_setopt(handle_, CURLOPT_POST, 1L);
        // Gives the POST an explicit empty body, so libcurl does not wait for data from a read
        // callback; setPOSTData replaces it.
        curl_easy_setopt(handle_, CURLOPT_POSTFIELDSIZE, 0L);
        curl_easy_setopt(handle_, CURLOPT_COPYPOSTFIELDS, "");
    }
    return true;
}

void KVHTTPRequest::setRequestUrl(const std::string& url) {
    if (!isIdleFor("setRequestUrl")) return;
    if (url.empty()) KV_REQUEST_ASSERT("setRequestUrl", "invalid url");
    url_ = url;
    if (handle_) curl_easy_setopt(handle_, CURLOPT_URL, url_.c_str());
}

void KVHTTPRequest::setTimeout(float seconds) {
    if (!isIdleFor("setTimeout")) return;
    // Whole seconds, as the callers expect; a value no transfer could use (negative, NaN, past a
    // day) reads as the default rather than overflowing the conversion.
    const bool usable = seconds >= 0.0f && seconds <= kLongestTimeoutSeconds;
    // The cast drops the fraction before scaling, so 2.9 gives 2000 ms. NaN fails both comparisons
    // and gives 10000. The longest value, 86400 s, is 86400000 ms and still fits a 32-bit long.
    timeoutMs_ = usable ? static_cast<long>(seconds) * 1000 : kDefaultTimeoutMs;
    if (handle_) curl_easy_setopt(handle_, CURLOPT_TIMEOUT_MS, timeoutMs_);
}

void KVHTTPRequest::setAcceptEncoding(int encoding) {
    if (!isIdleFor("setAcceptEncoding")) return;
    // Any value other than 1 or 2 asks for an uncompressed body.
    const char* name = encoding == 1 ? "gzip" : encoding == 2 ? "deflate" : "identity";
    if (handle_) curl_easy_setopt(handle_, CURLOPT_ACCEPT_ENCODING, name);
}

void KVHTTPRequest::addRequestHeader(const std::string& line) {
    if (!isIdleFor("addRequestHeader")) return;
    if (line.empty()) KV_REQUEST_ASSERT("addRequestHeader", "invalid header");
    // Only collected here, in call order and with repeats kept; the handle is not touched yet.
    headerLines_.push_back(line);
}

void KVHTTPRequest::addPOSTValue(const std::string& key, const std::string& value) {
    if (!isIdleFor("addPOSTValue")) return;
    if (key.empty()) KV_REQUEST_ASSERT("addPOSTValue", "invalid key");
    // A repeated key replaces the earlier value, and the map orders fields by key, not by the
    // order of the calls.
    postFields_[key] = value;
}

void KVHTTPRequest::setPOSTData(const std::string& body) {
    if (!isIdleFor("setPOSTData")) return;
    if (body.empty()) KV_REQUEST_ASSERT("setPOSTData", "invalid post data");
    // A raw body takes the place of any form fields added so far.
    postFields_.clear();
    postData_ = body;
    if (!handle_) return;
    curl_easy_setopt(handle_, CURLOPT_POST, 1L);
    // The size has to be set before COPYPOSTFIELDS, which copies that many bytes at once; without
    // it libcurl would stop at the first zero byte of the body.
    curl_easy_setopt(handle_, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(handle_, CURLOPT_COPYPOSTFIELDS, body.c_str());
}

void KVHTTPRequest::setIsDownload(bool isDownload) {
    if (!isIdleFor("setIsDownload")) return;
    // The content-length probe runs on the worker, before the transfer, so the frame never waits.
    isDownload_ = isDownload;
}

void KVHTTPRequest::setScriptListener(ScriptListener listener) {
    scriptListener_ = std::move(listener);
}

// --- running (main thread) -----------------------------------------------------------------------

void KVHTTPRequest::start() {
    if (getRequestState() != kStateIdle) {
        KV_REQUEST_ASSERT("start", "request not idle");
        return;
    }
    // Balanced by the release() at the end of update(), together with the inFlight count.
    retain();
    ++inFlight;
    // Set before the transfer is handed over, because the worker's final state must come after it;
    // setting it later could overwrite an end already published.
    requestState_.store(kStateInProgress, std::memory_order_release);
    if (handle_) {
        curl_easy_setopt(handle_, CURLOPT_HTTP_CONTENT_DECODING, 1L);
        installCallbacks();
    }
    // Scheduled before any attempt to transfer, so every outcome, an immediate failure included,
    // reaches the caller through update() and never from inside start().
    scheduler()->scheduleUpdate(this, 0, [this](float dt) { update(dt); });
    // True means that the session answers this exchange, so no transfer is begun.
    if (openSessionExchange()) return;
    if (!beginTransfer()) {
        // No transfer to be had: a failure, reported on the next frame like any other.
        if (handle_)
            endTransfer(CURLE_FAILED_INIT);
        else
            finishTransfer(CURLE_FAILED_INIT);
    }
}

void KVHTTPRequest::cancel() {
    // Dropped whatever the state, so even a request that has already completed but is not yet
    // delivered stays silent towards its delegate.
    delegate_ = nullptr;
    int expected = kStateInProgress;
    // Only a request still in progress becomes cancelled. If the worker published its end first,
    // the exchange fails and that result stands, so a script listener hears the real outcome.
    if (requestState_.compare_exchange_strong(expected, kStateCancelled, std::memory_order_acq_rel)) {
        // Remembered apart from the state, because the worker later replaces the cancelled state
        // with a final one and deliver() still has to name it.
        wasCancelled_ = true;
        KVHTTPTransferWorker::shared().wake();
    }
}

void KVHTTPRequest::update(float /*dt*/) {
    if (fedBySession_) takeFromSession();
    // Read before the byte count: once the state is final, the count read after it is final too,
    // so the last progress report is not lost before the outcome.
    const int state = getRequestState();
    // Acquire: a count above zero also publishes the probed expectedLength_.
    const long received = bytesReceived_.load(std::memory_order_acquire);
    if (isDownload_ && delegate_ && received != bytesReported_) {
        bytesReported_ = received;
        reportProgressToSession();
        delegate_->requestProgress(this, received, expectedLength_);
    }
    // A cancelled transfer still belongs to its worker until the worker publishes its end.
    if (state == kStateInProgress || state == kStateCancelled) return;
    // Unscheduled first, since the scheduled callback holds a bare pointer to this request and
    // must not run after the release below.
    scheduler()->unscheduleUpdate(this);
    reportOutcomeToSession();
    deliver();
    --inFlight;
    // May destroy this request, so nothing may touch a member after it. The count drops only after
    // deliver(), so countInFlight() still includes this request while its callbacks run.
    release();
}

int KVHTTPRequest::countInFlight() {
    return inFlight;
}

void KVHTTPRequest::deliver() {
    // Read once, so the listener is told the same outcome as the delegate even if the delegate's
    // callback changes the state.
    const int state = getRequestState();
    if (delegate_) {
        if (state == kStateCompleted) {
            delegate_->requestFinished(this);
        } else {
            delegate_->requestFailed(this);
        }
    }
    if (scriptListener_) {
        // Tested first, because a cancelled request ends in the completed or failed state like any
        // other.
        const char* name = wasCancelled_              ? "cancelled"
                           : state == kStateCompleted ? "completed"
                           : state == kStateFailed    ? "failed"
                                                      : "unknown";
        scriptListener_(name, this);
    }
}

void KVHTTPRequest::cleanup() {
    // From here on the result getters refuse and start() is rejected, since the state is not idle
    // again.
    requestState_.store(kStateCleared, std::memory_order_release);
    responseBuffer_.clear();
    // clear() alone would keep the memory of a large body.
    responseBuffer_.shrink_to_fit();
    responseLength_ = 0;
    if (handle_) {
        curl_easy_cleanup(handle_);
        // Cleared so that the destructor, which calls cleanup() too, does not free the handle
        // twice.
        handle_ = nullptr;
    }
}

// --- results -------------------------------------------------------------------------------------

bool KVHTTPRequest::isCompletedFor(const char* operation) const {
    // The acquire read behind getRequestState() makes the body, headers and status written by the
    // worker visible here. A failed request has no results to read, only its curl code and
    // message.
    if (getRequestState() == kStateCompleted) return true;
    KV_REQUEST_ASSERT(operation, "Request not completed");
    return false;
}

std::string KVHTTPRequest::getResponseString() const {
    if (!isCompletedFor("getResponseString")) return std::string();
    // Built from the stored length, so zero bytes inside the body are kept and the terminating one
    // is left out.
    return std::string(responseBuffer_.data(), responseLength_);
}

std::vector<unsigned char> KVHTTPRequest::getResponseData() const {
    if (!isCompletedFor("getResponseData")) return {};
    return std::vector<unsigned char>(responseBuffer_.begin(), responseBuffer_.begin() + responseLength_);
}

const std::vector<std::string>& KVHTTPRequest::getResponseHeaders() const {
    // Gives the returned reference something lasting to point at when there is no result.
    static const std::vector<std::string> none;
    return isCompletedFor("getResponseHeaders") ? responseHeaders_ : none;
}

long KVHTTPRequest::getResponseStatusCode() const {
    // 0 means not completed; an HTTP error such as 404 is still a completed transfer, so callers
    // have to look at this value.
    return isCompletedFor("getResponseStatusCode") ? responseCode_ : 0;
}

bool KVHTTPRequest::saveResponseData(const std::string& path) const {
    if (!isCompletedFor("saveResponseData")) return false;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        KV_REQUEST_ASSERT("saveResponseData", "open file failure");
        return false;
    }
    const bool written = std::fwrite(responseBuffer_.data(), 1, responseLength_, file) == responseLength_;
    // fclose comes first in the condition so the file is closed even after a short write. Its
    // result counts as well, because buffered bytes may only fail to reach the disk at that point.
    return std::fclose(file) == 0 && written;
}
