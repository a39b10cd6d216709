// ZUTQuickMatchLayer: the lobby's tournament panel at the left edge. It shows the running fast match
// (flip-clock countdown, players, prize pool, the rank list or the top three), polls the match every
// 10 s with one request at a time while it is on screen, opens the result dialog when a match it
// was showing ends, and slides mostly off-screen and back with its tab.
//
// Sections (in the .cpp): creation and layout; polling; updating; list switch and sliding.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"
#include "network/KVHTTPRequestDelegate.h"
#include "tournament/MatchType.h"
#include "tournament/QuickTimerDelegate.h"

class GetMatchAPI;
class KVButton;
class NumberLabel;
class QuickTimer;
class RankLayer;
class TopLayer;

class ZUTQuickMatchLayer : public engine::Sprite, public QuickTimerDelegate, public KVHTTPRequestDelegate {
  public:
    static constexpr float kPollSeconds = 10.0f;
    static constexpr float kSlideSeconds = 0.4f;
    static constexpr float kHiddenX = -155;
    static constexpr int kPhaseSlack = 5;  // seconds added to a polled phase's remaining time

    static ZUTQuickMatchLayer* create();
    bool init() override;
    ~ZUTQuickMatchLayer() override;

    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // Starts a new poll, cancelling a running one.
    void getMatchInfo();
    // Shows the store after an accepted poll.
    void updateInfo();
    void requestFinished(KVHTTPRequest* request) override;
    void requestFailed(KVHTTPRequest* request) override;
    void onTimesUp() override;

    void rankAction();
    void topAction();
    void onClickRank();
    void onClickTop();
    // Slides the panel off the screen but for its tab, and back.
    void hideIn();
    void showOut();
    void setRootPosition(const engine::Vec2& position) { rootPosition_ = position; }

    // The font size of the prize pool: smaller for eight digits and more.
    static float prizeFontSize(long long jackpot);

    int getLastStatus() const { return lastStatus_; }
    long long getLastTourId() const { return lastTourId_; }
    bool isPolling() const { return static_cast<bool>(request_); }
    bool isPollScheduled() const;
    QuickTimer* getTimer() const { return timer_; }
    NumberLabel* getPlayersLabel() const { return players_; }
    NumberLabel* getPrizeLabel() const { return prize_; }
    engine::Sprite* getCover() const { return cover_; }
    RankLayer* getRankLayer() const { return rankLayer_; }
    TopLayer* getTopLayer() const { return topLayer_; }
    KVButton* getRankButton() const { return rankButton_; }
    KVButton* getTopButton() const { return topButton_; }
    KVButton* getOpenTab() const { return openTab_; }
    KVButton* getCloseTab() const { return closeTab_; }

  private:
    bool buildLists();
    bool buildButtons(float height);
    void schedulePoll(float delay);
    // Seconds left of the store's phase by the device clock, `slack` added, within the int range.
    int remainingSeconds(int slack) const;
    void slideTo(const engine::Vec2& position);

    int matchType_ = MatchTypeZUT;
    engine::RefPtr<GetMatchAPI> request_;  // the running poll, or none
    int lastStatus_ = MatchStatusNone;
    long long lastTourId_ = -1;
    engine::Vec2 rootPosition_;
    // Children of the panel.
    engine::Sprite* cover_ = nullptr;
    QuickTimer* timer_ = nullptr;
    NumberLabel* players_ = nullptr;
    NumberLabel* prize_ = nullptr;
    KVButton* rankButton_ = nullptr;
    KVButton* topButton_ = nullptr;
    RankLayer* rankLayer_ = nullptr;
    TopLayer* topLayer_ = nullptr;
    KVButton* openTab_ = nullptr;
    KVButton* closeTab_ = nullptr;
};
