// Sections: set-up; decoding; delegate operations; decoding on a thread.
#include "network/BaseNetworkRequest.h"

#include <json/value.h>

#include <system_error>
#include <thread>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "network/JsonAccess.h"

namespace {

constexpr char kDecodeThreadKey[] = "requestThreadFinish";

}  // namespace

// --- set-up --------------------------------------------------------------------------------------

bool BaseNetworkRequest::init(KVHTTPRequestDelegate* delegate, const std::string& url, int method,
                              float timeout) {
    outerDelegate = delegate;
    // The request is its own delegate, so transfer events arrive here first and are passed on to
    // outerDelegate.
    if (!initWithDelegate(this, url, method)) return false;
    setTimeout(timeout);
    return true;
}

// --- decoding ------------------------------------------------------------------------------------

void BaseNetworkRequest::decode() {
    decode(getResponseString());
}

void BaseNetworkRequest::decode(const std::string& text) {
    // Reset on every call, so an earlier failure does not stick. Text that does not parse never
    // reaches decodeAnswer.
    decodeOk = true;
    Json::Value root;
    if (!JsonAccess::parse(text, root)) {
        if (const char* line = decodeFailureLog()) engine::log("%s", line);
        decodeOk = false;
        return;
    }
    decodeAnswer(root, text);
}

void BaseNetworkRequest::decodeAnswer(const Json::Value& /*root*/, const std::string& /*body*/) {}

// --- delegate operations -------------------------------------------------------------------------

void BaseNetworkRequest::requestFinished(KVHTTPRequest* request) {
    // Decoding comes first so that the delegate finds the results ready. It is told even when
    // decoding failed, so it has to look at decodeOk.
    decode();
    if (outerDelegate) outerDelegate->requestFinished(request);
}

void BaseNetworkRequest::requestFailed(KVHTTPRequest* request) {
    if (outerDelegate) outerDelegate->requestFailed(request);
}

void BaseNetworkRequest::requestProgress(KVHTTPRequest* request, long bytesSoFar, long expectedLength) {
    if (outerDelegate) outerDelegate->requestProgress(request, bytesSoFar, expectedLength);
}

// --- decoding on a thread ------------------------------------------------------------------------

void BaseNetworkRequest::createDecodeThread() {
    // Keeps the request alive while the detached thread uses it; requestThreadFinish gives this
    // reference back.
    retain();
    decodeThreadDone_.store(false, std::memory_order_relaxed);
    try {
        std::thread([this] {
            decode();
            // Pairs with the acquire load in pollDecodeThread: once the main loop sees true, it
            // also sees everything decode wrote.
            decodeThreadDone_.store(true, std::memory_order_release);
        }).detach();
    } catch (const std::system_error&) {
        // No thread to be had: decode here instead, the caller still hears of it on the next frame.
        decode();
        decodeThreadDone_.store(true, std::memory_order_release);
    }
    // The thread only raises a flag; the main loop notices it, as it notices a finished transfer.
    engine::Director::getInstance()->getScheduler()->schedule(
        this, kDecodeThreadKey, [this](float) { pollDecodeThread(); }, 0);
}

void BaseNetworkRequest::pollDecodeThread() {
    if (!decodeThreadDone_.load(std::memory_order_acquire)) return;
    // Must precede requestThreadFinish, whose release may destroy the request; a poll left
    // scheduled would then run on a dead object.
    engine::Director::getInstance()->getScheduler()->unschedule(this, kDecodeThreadKey);
    requestThreadFinish();
}

void BaseNetworkRequest::requestThreadFinish() {
    // Calls the outer delegate directly, because this class's own requestFinished would decode a
    // second time. The release stays last, since nothing may touch the request after it.
    if (outerDelegate) outerDelegate->requestFinished(this);
    release();
}
