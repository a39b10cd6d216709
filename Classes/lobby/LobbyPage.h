// LobbyPage: every machine of the lobby configuration built once as a hidden page, one shown at a
// time. Paging slides the old machine out and the new one in (0.5 s, wrapping at both ends) and
// activates the new one 1.0 s after the request. Machines ask for paging and celebrations through
// prePage, nextPage and playParticleAnim.
#pragma once

#include <vector>

#include "data/GameInfo.h"
#include "engine/core/Layer.h"
#include "slots/SlotsSceneDelegate.h"

class LobbyPageDelegate;

class LobbyPage : public engine::Layer, public SlotsSceneDelegate {
  public:
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kActivateDelay = 1.0f;

    static LobbyPage* create();

    void setDelegate(LobbyPageDelegate* delegate) { delegate_ = delegate; }
    // Builds a page for every entry of the data centre's game list that has a machine, then tells
    // the delegate showLobby(). Pages of an earlier build are removed first.
    void initSlots();
    // Shows and activates the current page.
    void showSlot();
    void prePage() override;
    void nextPage() override;
    void playParticleAnim() override;

    int getNowPage() const { return m_nowPage; }
    int getPageCount() const { return m_pageCount; }
    const std::vector<engine::Node*>& getPages() const { return pages_; }
    const std::vector<GameInfo>& getGames() const { return games_; }

  private:
    // Slides the current page out towards `outX`, the target in from `-outX`.
    void slideTo(int target, float outX);
    void removePages();

    int m_nowPage = 0;
    int m_pageCount = 0;
    std::vector<GameInfo> games_;
    std::vector<engine::Node*> pages_;       // borrowed: each is a child of this layer
    LobbyPageDelegate* delegate_ = nullptr;  // borrowed: the lobby that holds this layer
};
