// TotalDailyBonusDialog: the ten-cup daily pick game. The player picks as many cups as the login
// granted prizes; each pick reveals a prize. Then the other cups reveal what was missed, one by one,
// and the summary (CollectDailyBonusDialog) follows; closing it asks the server to credit the bonus,
// which sets the balance. The amounts drawn here are presentation only.
//
// Sections: creation; picking; revealing; collecting.
#pragma once

#include <array>

#include "data/CollectDailyBonusAPI.h"
#include "dialogs/Dialog.h"
#include "engine/base/RefPtr.h"
#include "network/KVHTTPRequestDelegate.h"

namespace engine {
class Layer;
class Sprite;
}  // namespace engine

class TotalDailyBonusDialog : public Dialog, public KVHTTPRequestDelegate {
  public:
    static constexpr int kCups = 10;
    static constexpr int kCupsPerRow = 5;
    static constexpr int kCupTag = 32902;  // cup k: kCupTag + k, k = 5 row + column, row 0 lowest
    static constexpr float kRevealDelaySeconds = 0.5f;
    static constexpr float kRevealStepSeconds = 0.1f;
    static constexpr float kSummaryDelaySeconds = 3.0f;
    static constexpr float kCloseDelaySeconds = 0.2f;

    // --- creation ---------------------------------------------------------------------------------
    static TotalDailyBonusDialog* create();
    bool init() override;
    void onExit() override;
    void setCup();

    // --- picking ----------------------------------------------------------------------------------
    void collectAction(engine::Node* cup);
    int getPicksLeft() const { return m_picksLeft; }
    long long getTotal() const { return m_total; }
    bool isPicked(int cup) const;

    // --- revealing --------------------------------------------------------------------------------
    void StartShowEmptyCup();
    void showEmptyCup(int index);
    void showCollectDialog();

    // --- collecting -------------------------------------------------------------------------------
    // Sends the collection; a failed one brings the summary back, so the player can try again.
    void onCollect();
    // Click, dismiss. No control is bound to it.
    void closeAction();
    void requestFinished(KVHTTPRequest* request) override;
    void requestFailed(KVHTTPRequest* request) override;

    engine::Layer* getCupLayer() const { return m_cupLayer; }

  private:
    // The frame shown in place of cup k's button, at its position; null if the frame is missing.
    engine::Sprite* replaceCup(int k, const char* frame);

    std::array<bool, kCups> m_picked{};
    int m_picksLeft = 0;
    long long m_total = 0;
    engine::Layer* m_cupLayer = nullptr;  // owned as a child of the background
    engine::RefPtr<QLV_API::CollectDailyBonusAPI> m_collectDailyBonusAPI;  // the pending one
};
