// What a machine shows once its reels have settled. Sections: chain; line cycle; end of the
// presentation; jackpot banner.
#include <algorithm>

#include "data/DataCenter.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Values.h"
#include "engine/core/Director.h"
#include "engine/nodes/Sprite.h"
#include "slots/KindWinLayer.h"
#include "slots/SlotsColumn.h"
#include "slots/SlotsSceneDelegate.h"
#include "slots/ThemedSlotsScene.h"
#include "ui/KVButton.h"
#include "ui/SoundManager.h"

namespace {

// The jackpot steps hold back the rest of the chain for 6 seconds and then 4, so ordinary wins
// start 10 seconds after checkJackpot().
constexpr float kJackpotShowWait = 6.0f;
constexpr float kJackpotCellsWait = 4.0f;
constexpr float kFiveOfAKindWait = 3.0f;
constexpr float kBigWinWait = 1.0f;
constexpr float kLineSeconds = 2.0f;
constexpr float kAutoSpinWait = 2.0f;
constexpr float kBannerFadeSeconds = 0.3f;
constexpr int kBannerFrames = 18;
// At a ninth of a second each, 18 frames make a loop of 2 seconds.
constexpr float kBannerFrameSeconds = 1.0f / 9;
const engine::Vec2 kContainerPosition{480, 320};

SoundManager* sound() {
    return Singleton<SoundManager>::getInstance();
}

// The first winning line that runs over all five reels, or -1.
int fiveOfAKind(const std::vector<Combination>& lines) {
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::vector<int>& choose = lines[i].lineChoose;
        if (std::all_of(choose.begin(), choose.end(), [](int v) { return v == 1; }))
            return static_cast<int>(i);
    }
    return -1;
}

// Picks the sound by how many win types the spin has, not by the amount won. With none it plays
// nothing and returns 0, which the caller stores as the sound id.
unsigned playWinClass(size_t winTypes) {
    if (winTypes >= 4) return sound()->playHighWin();
    if (winTypes == 3) return sound()->playMiddleWin();
    if (winTypes == 2) return sound()->playSmallWin();
    if (winTypes == 1) return sound()->playTinyWin();
    return 0;
}

}  // namespace

// The delay runs as an untagged action on the scene. stopAllActions() in spin() therefore drops a
// pending step, while stopAnimLine(), which works by tag, leaves it running.
void ThemedSlotsScene::after(float seconds, std::function<void()> step) {
    runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                       engine::CallFunc::create(std::move(step))));
}

// --- chain -----------------------------------------------------------------------------------------

void ThemedSlotsScene::checkLevelUp() {
    if (theme_->countsInterstitials) showAppLovin();
    if (!Singleton<DataCenter>::getInstance()->leveledUp) {
        checkJackpot();
        return;
    }
    updateLevel();
    after(theme_->levelUpWaitSeconds, [this] { checkJackpot(); });
}

void ThemedSlotsScene::checkJackpot() {
    if (!jackpotFlag_) {
        checkWinKind();
        return;
    }
    showWinJackpot();
    after(kJackpotShowWait, [this] { playJackpotAnim(); });
}

// Clears the layer first, so whatever the jackpot show left there is gone before the cells light
// up. It marks each cell whose jackpotMatrix value is above 0, then hands on to the ordinary wins.
void ThemedSlotsScene::playJackpotAnim() {
    effectLayer_->removeAllChildren();
    const SpinData::Matrix& jackpot = lastSpin().jackpotMatrix;
    for (int reel = 0; reel < kReelCount; ++reel) {
        for (int row = 0; row < theme_->rows; ++row) {
            if (jackpot[static_cast<size_t>(reel)][static_cast<size_t>(row)] > 0)
                highlightCell(reel, row, 0, Highlight::Jackpot);
        }
    }
    after(kJackpotCellsWait, [this] { checkWinKind(); });
}

// Shows a five-reel line at once and settles the win. With big win types present, the count-up and
// account sync are left to checkBigWin(), so they happen once per spin on either path.
void ThemedSlotsScene::checkWinKind() {
    const SpinData& spinData = lastSpin();
    const int five = fiveOfAKind(spinData.combinations);
    if (five >= 0) animLine(five);
    if (bigWinTypes_.empty()) {
        setWin(spinData.win, true, kCountSeconds);
        syncAccount();
    }
    // Has to come before the next assignment, which overwrites the id of the sound that may still
    // be playing.
    stopWinSound();
    if (bigWinTypes_.empty()) m_winSoundID = playWinClass(winTypes_.size());

    if (five >= 0) {
        const engine::Vec2 layer = getMachineLayer()->getPosition();
        // With the machine layer at (100, 400), p is (267, 100) and the badge gets the points
        // (157, 100) and (47, 100), in steps of 110 to the left.
        const engine::Vec2 p(layer.x + 110 + 57, layer.y - 300);
        if (KindWinLayer* badge = KindWinLayer::create(p))
            badge->show5KindWin(engine::Vec2(p.x - 110, p.y), engine::Vec2(p.x - 220, p.y));
        after(kFiveOfAKindWait, [this] { checkBigWin(); });
    } else if (bigWinTypes_.empty()) {
        // Nothing was put on show that needs time to be seen, so the chain goes on without a wait.
        checkBigWin();
    } else {
        after(kBigWinWait, [this] { checkBigWin(); });
    }
}

// Without big win types the amount was already settled by checkWinKind(), so this goes straight to
// the lines. Otherwise the count-up runs for a time the theme derives from the number of kinds.
void ThemedSlotsScene::checkBigWin() {
    const int kinds = static_cast<int>(bigWinTypes_.size());
    if (kinds == 0) {
        startAnimLine();
        return;
    }
    setWin(lastSpin().win, true, theme_->bigWinCountSeconds(kinds));
    syncAccount();
    stopWinSound();
    // A jackpot spin gets its count-up and sync like the others, but skips the rate prompt, the
    // win type display and the wait after them.
    if (jackpotFlag_) {
        startAnimLine();
        return;
    }
    showRate(nullptr);
    showWinType(kinds);
    after(kBigWinWait, [this] { startAnimLine(); });
}

// Puts the reel container back at its fixed place, still and visible, before highlights are drawn
// over it. Manual play then cycles through the lines one by one, while auto spin shows all winning
// cells together so the next spin comes sooner.
void ThemedSlotsScene::startAnimLine() {
    reelContainer_->setPosition(kContainerPosition);
    reelContainer_->stopAllActions();
    reelContainer_->setVisible(true);
    const bool manual = spinMode_ != kSpinModeAuto;
    // Unlocked before the lines play, so a manual player need not watch them to the end. In auto
    // mode the spin stays locked here.
    if (manual) unlockSpin(lastSpin().win < 1 ? 0.5f : 1.0f);
    if (lastSpin().combinations.empty()) {
        showLineFinished();
    } else if (manual) {
        animLineWithIndex(nullptr);
    } else {
        showChoose();
    }
}

// --- line cycle ------------------------------------------------------------------------------------

void ThemedSlotsScene::animLineWithIndex(engine::Ref* index) {
    const int count = static_cast<int>(lastSpin().combinations.size());
    if (count == 0) return;
    const auto* value = dynamic_cast<const engine::Integer*>(index);
    const int i = value ? ((value->getValue() % count) + count) % count : 0;
    animLine(i);
    if (i + 1 >= count) {
        showLineFinished();
        return;
    }
    // Drops a step still waiting under the same tag, so two cycles never alternate on the same
    // reels.
    stopActionByTag(kLineCycleTag);
    engine::Action* next = engine::Sequence::create(
        engine::DelayTime::create(kLineSeconds),
        engine::CallFuncO::create([this](engine::Ref* object) { animLineWithIndex(object); },
                                  engine::Integer::create((i + 1) % count)));
    next->setTag(kLineCycleTag);
    runAction(next);
}

void ThemedSlotsScene::animLine(int index) {
    const SpinData& spinData = lastSpin();
    // Puts the reels back on the result and makes the items hidden by the previous line visible
    // again. This has to precede highlightCell(), which hides the items of the new line.
    for (size_t reel = 0; reel < reels_.size(); ++reel) reels_[reel]->reset(spinData.matrix[reel], true);
    effectLayer_->removeAllChildren();
    for (SlotsColumn* reel : reels_) reel->showAllItem();
    const Combination& line = spinData.combinations[static_cast<size_t>(index)];
    setTip(line.lineIndex, line.win);
    for (int p = 0; p < kReelCount; ++p) {
        // lineChoose says whether reel p takes part in the win, and winLine gives the row the line
        // crosses there. index must be a valid position in combinations, as nothing here checks
        // it.
        if (line.lineChoose[static_cast<size_t>(p)] != 1) continue;
        const int row = line.winLine[static_cast<size_t>(p)];
        highlightCell(p, row, spinData.matrix[static_cast<size_t>(p)][static_cast<size_t>(row)],
                      Highlight::Symbol);
    }
}

// The auto-spin counterpart of the line cycle. A paying spin holds its cells for 2 seconds, and
// showLineFinished() adds another 2 before the next spin, so about 4 seconds pass in all.
void ThemedSlotsScene::showChoose() {
    const SpinData& spinData = lastSpin();
    if (spinData.win < 1) {
        showLineFinished();
    } else {
        after(kLineSeconds, [this] { showLineFinished(); });
    }
    if (spinData.combinations.empty()) return;
    sound()->playSmallWin();
    effectLayer_->removeAllChildren();
    for (int reel = 0; reel < kReelCount; ++reel) {
        for (int row = 0; row < theme_->rows; ++row) {
            const size_t r = static_cast<size_t>(reel), c = static_cast<size_t>(row);
            if (spinData.choose[r][c] > 0) highlightCell(reel, row, spinData.matrix[r][c], Highlight::Symbol);
        }
    }
}

void ThemedSlotsScene::stopAnimLine() {
    stopActionByTag(kLineCycleTag);
}

// --- end of the presentation -----------------------------------------------------------------------

void ThemedSlotsScene::showLineFinished() {
    stopAnimLine();
    if (stopAutoRequested_) {
        backToManual();
        return;
    }
    if (spinMode_ != kSpinModeAuto) {
        // Tagged like a step of the cycle, so stopAnimLine() can cancel the replay too. For a spin
        // without winning lines it ends quietly, as animLineWithIndex() returns when the count is
        // 0.
        engine::Action* again =
            engine::Sequence::create(engine::DelayTime::create(kLineSeconds),
                                     engine::CallFunc::create([this] { animLineWithIndex(nullptr); }));
        again->setTag(kLineCycleTag);
        runAction(again);
        return;
    }
    if (checkCoinsEnoughAndShowBuy()) {
        after(kAutoSpinWait, [this] { autoSpinStep(); });
        return;
    }
    // Out of coins: the store or offer is up, and the auto-spin pair goes back to its start.
    backToManual();
    getButton(BottomBarButton::StopAutoSpin)->setVisible(false);
    getButton(BottomBarButton::AutoSpin)->setVisible(true);
}

// A stop asked for during the wait before the next auto spin ends the series instead of spinning.
void ThemedSlotsScene::autoSpinStep() {
    // The mode is tested as well because onStopAutoSpin() switches it to manual without setting
    // the request flag.
    if (stopAutoRequested_ || spinMode_ != kSpinModeAuto) {
        backToManual();
        return;
    }
    spin();
}

void ThemedSlotsScene::backToManual() {
    spinMode_ = kSpinModeManual;
    showSpin();
    unlockSpin(0);
    // Cleared last so that a later auto series does not end at its first showLineFinished().
    stopAutoRequested_ = false;
}

// --- jackpot banner --------------------------------------------------------------------------------

void ThemedSlotsScene::playWinJackpotAnim() {
    effectLayer_->removeAllChildren();
    if (engine::Sprite* banner = loopingSprite("win_jackpot_anim_", kBannerFrames, kBannerFrameSeconds)) {
        const engine::Size window = engine::Director::getInstance()->getWinSize();
        // In a 960 x 640 window a banner 200 high is centred at (440, 540), its top edge level
        // with the top of the window.
        banner->setPosition(window.width / 2 - 40, window.height - banner->getContentSize().height / 2);
        // Starts invisible for the fade. The fade runs alongside the frame loop that
        // loopingSprite() already started on the banner.
        banner->setOpacity(0);
        effectLayer_->addChild(banner);
        banner->runAction(engine::FadeIn::create(kBannerFadeSeconds));
    }
    if (delegate_) delegate_->playParticleAnim();
}
