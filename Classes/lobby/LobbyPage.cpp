/*
 * Builds the machines as hidden child nodes and moves between them, with m_nowPage as the index
 * into pages_. Nothing can be shown or paged until initSlots has run; it ends by calling the
 * delegate's showLobby, where LobbyScene answers with showSlot. Paging picks the neighbouring
 * index, slides both nodes and activates the new one through a delayed showSlot.
 */
#include "lobby/LobbyPage.h"

#include "data/DataCenter.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "lobby/LobbyPageDelegate.h"
#include "lobby/LobbyParts.h"

namespace {

constexpr int kActivateTag = 0x5107;
// The slides are tagged so that a new slide replaces one still running without touching the
// machine's own actions.
constexpr int kSlideTag = 0x5108;

void slide(engine::Node* page, engine::FiniteTimeAction* action) {
    page->stopActionByTag(kSlideTag);
    action->setTag(kSlideTag);
    page->runAction(action);
}

}  // namespace

LobbyPage* LobbyPage::create() {
    return engine::createRef<LobbyPage>();
}

void LobbyPage::initSlots() {
    removePages();
    m_nowPage = 0;
    m_pageCount = 0;
    const DataCenter* data = Singleton<DataCenter>::getInstance();
    // A copy of the whole list, including games without a machine. If the second of three is
    // skipped, page 1 belongs to games_[2], so a page index is not a game index.
    games_ = data->games;
    const LobbyParts& parts = lobbyParts();
    for (const GameInfo& info : games_) {
        engine::Node* machine =
            parts.createMachine ? parts.createMachine(info, data->jackpotAmount, this) : nullptr;
        if (!machine) {
            engine::log("no machine for game id %d; skipped", info.id);
            continue;
        }
        // With the anchor in the middle, position (0, 0) centres the machine on this layer's
        // origin, which LobbyScene places at the screen centre.
        machine->ignoreAnchorPointForPosition(false);
        machine->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        machine->setVisible(false);
        addChild(machine);
        pages_.push_back(machine);
    }
    m_pageCount = static_cast<int>(pages_.size());
    engine::log("pageCount: %d", m_pageCount);
    if (delegate_) delegate_->showLobby();
}

void LobbyPage::removePages() {
    for (engine::Node* page : pages_) page->removeFromParent();
    pages_.clear();
}

void LobbyPage::showSlot() {
    // Also covers an empty list, where the count is 0.
    if (m_nowPage < 0 || m_nowPage >= m_pageCount) return;
    engine::Node* page = pages_[static_cast<size_t>(m_nowPage)];
    page->setVisible(true);
    page->setPosition(0, 0);
    const LobbyParts& parts = lobbyParts();
    if (parts.showMachine) parts.showMachine(page);
}

void LobbyPage::nextPage() {
    engine::log("m_nowPage: %d", m_nowPage);
    engine::log("m_pageCount: %d", m_pageCount);
    // One page has nowhere to go: sliding it out and in at once would leave it hidden.
    if (m_pageCount < 2) return;
    const float width = engine::Director::getInstance()->getWinSize().width;
    // With three pages, page 2 leads to (2 + 1) % 3 = 0. The negative width sends the old page out
    // to the left.
    slideTo((m_nowPage + 1) % m_pageCount, -width);
}

void LobbyPage::prePage() {
    if (m_pageCount < 2) return;
    const float width = engine::Director::getInstance()->getWinSize().width;
    slideTo(m_nowPage == 0 ? m_pageCount - 1 : m_nowPage - 1, width);
}

// Needs two different valid indices, which the callers ensure by requiring two pages.
void LobbyPage::slideTo(int target, float outX) {
    engine::Node* current = pages_[static_cast<size_t>(m_nowPage)];
    engine::Node* next = pages_[static_cast<size_t>(target)];
    next->setVisible(true);
    next->setPosition(-outX, 0);
    slide(next, engine::MoveTo::create(kSlideSeconds, engine::Vec2(0, 0)));
    // Hide belongs to the tagged sequence, so paging straight back to this page stops it before it
    // can hide the page again.
    slide(current, engine::Sequence::create(engine::MoveTo::create(kSlideSeconds, engine::Vec2(outX, 0)),
                                            engine::Hide::create()));
    // Changes at once, so a quick second request counts on from the new page; the earlier
    // activation is dropped and only the last page is activated.
    m_nowPage = target;
    stopActionByTag(kActivateTag);
    engine::Action* activate = engine::Sequence::create(engine::DelayTime::create(kActivateDelay),
                                                        engine::CallFunc::create([this] { showSlot(); }));
    activate->setTag(kActivateTag);
    runAction(activate);
}

void LobbyPage::playParticleAnim() {
    if (delegate_) delegate_->playParticleAnim();
}
