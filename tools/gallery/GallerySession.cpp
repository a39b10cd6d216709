/*
 * Drives the network requests one at a time and turns each result into a call on the owner's
 * handlers. A successful login starts the lobby request by itself, while a spin waits for the
 * owner to ask. Both delegate callbacks and a request that could not be created end in finished(),
 * which clears the running state before it calls a handler. Balances, bet levels and the player's
 * level are read from the shared DataCenter, and the reels and win come from the spin request
 * itself.
 */
#include "GallerySession.h"

#include "data/DataCenter.h"
#include "data/GetClassicSlotsListAPI.h"
#include "data/LoginAPI.h"
#include "engine/base/Log.h"
#include "slots/SlotsType.h"
#include "slots/SpinAPI.h"

namespace gallery {

namespace {

DataCenter* dataCenter() {
    return Singleton<DataCenter>::getInstance();
}

}  // namespace

GallerySession::GallerySession(SessionHandlers handlers) : handlers_(std::move(handlers)) {}

GallerySession::~GallerySession() {
    cancel();
}

// Drops the signed-in state before the request starts, so a failed login leaves spin() refusing to
// run.
void GallerySession::login() {
    if (isBusy()) return;
    signedIn_ = false;
    engine::log("gallery: logging in as a guest");
    begin(LoginAPI::createGuest(this), Step::kLogin);
}

// Returns silently when busy or signed out. The bet is the first bet level: with 100 at the front
// the stake is 100 x 30 = 3000. An empty list gives bet 0, and the request is still made.
void GallerySession::spin() {
    if (isBusy() || !signedIn_) return;
    DataCenter* data = dataCenter();
    const int bet = data->betLevels.empty() ? 0 : data->betLevels.front();
    // Must be read before the request starts, because spinOutcome() reads the same coin count
    // again for the balance after the answer.
    balanceBeforeSpin_ = data->getCoin();
    stake_ = static_cast<long long>(bet) * kLineCount;
    engine::log("gallery: spinning, bet %d x %d lines", bet, kLineCount);
    begin(SpinAPI::create(this, bet, kLineCount, SlotsTypeQuorvelA), Step::kSpin);
}

// Can be called with nothing running, as the destructor may do. It leaves signedIn_ alone, so a
// later spin() is still accepted.
void GallerySession::cancel() {
    if (request_) request_->cancel();
    request_.reset();
    step_ = Step::kNone;
}

// The step is set first so that a null request fails under its own name. That failure is reported
// synchronously, inside the caller's login() or spin().
void GallerySession::begin(BaseNetworkRequest* request, Step step) {
    step_ = step;
    if (!request) {
        finished(false);
        return;
    }
    // Stored before start(), since the callbacks accept only the request held here.
    request_.reset(request);
    request->start();
}

// A request that is no longer the current one is ignored; after cancel() nothing matches. A
// completed transfer whose answer did not decode counts as a failure.
void GallerySession::requestFinished(KVHTTPRequest* request) {
    if (request != request_.get()) return;
    finished(request_->decodeOk);
}

void GallerySession::requestFailed(KVHTTPRequest* request) {
    if (request != request_.get()) return;
    // Logged before finished(), which resets step_.
    engine::log("gallery: %s transfer failed (%s)", stepName(step_), request->getCurlMessage().c_str());
    finished(false);
}

void GallerySession::finished(bool accepted) {
    // Step and request are copied, then the members cleared, so isBusy() is already false when a
    // handler runs.
    const Step step = step_;
    // Keeps the request alive until its handler is done with it.
    const engine::RefPtr<BaseNetworkRequest> done = request_;
    request_.reset();
    step_ = Step::kNone;
    if (!accepted) {
        engine::log("gallery: %s failed", stepName(step));
        if (handlers_.failed) handlers_.failed(stepName(step));
        return;
    }
    const DataCenter* data = dataCenter();
    switch (step) {
        case Step::kLogin:
            signedIn_ = true;
            engine::log("gallery: signed in as %s, balance %lld, level %d", data->playerName.c_str(),
                        data->getCoin(), data->level);
            if (handlers_.signedIn) handlers_.signedIn();
            begin(QLV_API::GetClassicSlotsListAPI::create(this), Step::kLobby);
            break;
        case Step::kLobby:
            engine::log("gallery: lobby lists %d machines", static_cast<int>(data->games.size()));
            if (handlers_.lobbyArrived) handlers_.lobbyArrived();
            break;
        case Step::kSpin: {
            // The cast relies on spin() being the one place that pairs kSpin with a request, and
            // that request is a SpinAPI.
            const auto* spinRequest = static_cast<const SpinAPI*>(done.get());
            SpinOutcome outcome = spinOutcome();
            // With no spin data the matrix stays empty and the win 0, and the handler is still
            // told.
            if (!spinRequest->getSpinDataList().empty()) {
                const SpinData& first = spinRequest->getSpinDataList().front();
                outcome.matrix = first.matrix;
                outcome.totalWin = first.totalWin;
            }
            outcome.winClasses = static_cast<int>(spinRequest->getWinTypes().size());
            outcome.bigWinClasses = static_cast<int>(spinRequest->getBigWinTypes().size());
            engine::log("gallery: spin won %lld, bet %lld, level bonus %lld, balance %lld -> %lld",
                        outcome.totalWin, outcome.stake, outcome.levelUpBonus, outcome.balanceBefore,
                        outcome.balanceAfter);
            if (handlers_.spinAnswered) handlers_.spinAnswered(outcome);
            break;
        }
        case Step::kNone:
            break;
    }
}

SpinOutcome GallerySession::spinOutcome() const {
    const DataCenter* data = dataCenter();
    SpinOutcome outcome;
    outcome.stake = stake_;
    // The bonus counts only when the level-up flag is set; otherwise the outcome carries 0.
    outcome.levelUpBonus = data->leveledUp ? data->levelUpBonus : 0;
    outcome.balanceBefore = balanceBeforeSpin_;
    outcome.balanceAfter = data->getCoin();
    return outcome;
}

const char* GallerySession::stepName(Step step) {
    switch (step) {
        case Step::kLogin:
            return "login";
        case Step::kLobby:
            return "lobby";
        case Step::kSpin:
            return "spin";
        case Step::kNone:
            break;
    }
    return "request";
}

}  // namespace gallery
