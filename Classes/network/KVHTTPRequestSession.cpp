// KVHTTPRequest and the engine's session: each request is shown to the session when it starts, its
// progress and outcome when the main thread hands them over. When the session feeds the transport
// (a replay), no worker starts and the outcome is taken from the session at its frame.
#include <utility>

#include "engine/platform/Session.h"
#include "network/KVHTTPRequest.h"

std::string KVHTTPRequest::describeForSession() const {
    const bool post = !postData_.empty() || !postFields_.empty();
    std::string text = std::string(post ? "POST " : "GET ") + url_;
    std::string body = postData_;
    for (const auto& [key, value] : postFields_) body += key + "=" + value + "&";
    return body.empty() ? text : text + " " + body;
}

bool KVHTTPRequest::openSessionExchange() {
    engine::Session& session = engine::session();
    sessionTicket_ = session.openExchange(describeForSession());
    fedBySession_ = session.feedsTransport();
    return fedBySession_;
}

void KVHTTPRequest::takeFromSession() {
    engine::Session& session = engine::session();
    if (std::optional<engine::ExchangeProgress> step = session.takeProgress(sessionTicket_)) {
        expectedLength_ = step->expected;
        bytesReceived_.store(step->received, std::memory_order_release);
    }
    const int state = getRequestState();
    if (state != kStateInProgress && state != kStateCancelled) return;
    std::optional<engine::HttpExchange> outcome = session.takeExchange(sessionTicket_);
    if (!outcome) return;
    responseBuffer_.assign(outcome->body.begin(), outcome->body.end());
    responseBuffer_.push_back('\0');
    responseLength_ = outcome->body.size();
    responseCode_ = outcome->status;
    finishTransfer(outcome->code);
}

void KVHTTPRequest::reportProgressToSession() {
    engine::session().exchangeProgressed(sessionTicket_, {bytesReported_, expectedLength_});
}

void KVHTTPRequest::reportOutcomeToSession() {
    engine::HttpExchange outcome;
    outcome.transferred = curlCode_ == 0;
    outcome.status = responseCode_;
    outcome.body.assign(responseBuffer_.data(), responseLength_);
    outcome.code = curlCode_;
    outcome.error = curlMessage_;
    engine::session().exchangeDelivered(sessionTicket_, outcome);
}
