// GallerySession: the gallery's conversation with the servers, through the game's own requests.
// A guest login, then the lobby configuration; later, spins on the type A endpoint. Each outcome
// reaches the owner through one of the handlers, on the main loop. One request at a time.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "network/BaseNetworkRequest.h"
#include "slots/SpinData.h"

namespace gallery {

// One answered spin, with what the balance did.
struct SpinOutcome {
    SpinData::Matrix matrix;  // one list per reel, top row first
    long long totalWin = 0;
    long long stake = 0;  // bet per line times lines
    long long levelUpBonus = 0;
    long long balanceBefore = 0;
    long long balanceAfter = 0;
    int winClasses = 0;     // how many of tiny, small, middle, high the win reached
    int bigWinClasses = 0;  // how many of big, super, mega
};

struct SessionHandlers {
    std::function<void()> signedIn;
    std::function<void()> lobbyArrived;
    std::function<void(const SpinOutcome&)> spinAnswered;
    // `step` names the request that failed: "login", "lobby" or "spin".
    std::function<void(const std::string& step)> failed;
};

class GallerySession : public KVHTTPRequestDelegate {
  public:
    static constexpr int kLineCount = 30;  // every line of a type A machine

    explicit GallerySession(SessionHandlers handlers);
    ~GallerySession() override;
    GallerySession(const GallerySession&) = delete;
    GallerySession& operator=(const GallerySession&) = delete;

    // Each is ignored while another request is running.
    void login();
    void spin();
    // Forgets the running request; it never reports.
    void cancel();
    bool isBusy() const { return static_cast<bool>(request_); }
    bool isSignedIn() const { return signedIn_; }

    void requestFinished(KVHTTPRequest* request) override;
    void requestFailed(KVHTTPRequest* request) override;

  private:
    enum class Step { kNone, kLogin, kLobby, kSpin };
    void begin(BaseNetworkRequest* request, Step step);
    void finished(bool accepted);
    SpinOutcome spinOutcome() const;
    static const char* stepName(Step step);

    SessionHandlers handlers_;
    engine::RefPtr<BaseNetworkRequest> request_;  // the running one
    Step step_ = Step::kNone;
    bool signedIn_ = false;
    long long balanceBeforeSpin_ = 0;
    long long stake_ = 0;
};

}  // namespace gallery
