// The spin and its answer, and the reels' stop cascade. Sections: spin; answer; reels.
#include <set>

#include "data/DataCenter.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Values.h"
#include "engine/nodes/Sprite.h"
#include "slots/SlotsColumn.h"
#include "slots/SpinAnswerCheck.h"
#include "slots/ThemedSlotsScene.h"
#include "slots/themes/PaytableLayer.h"
#include "ui/MusicFade.h"
#include "ui/SoundManager.h"

namespace {

constexpr float kFirstStopDelay = 0.5f;
// Reel i waits i times this after the player's stop, so five rolling reels stop at 0, 0.15, 0.3,
// 0.45 and 0.6 seconds.
constexpr float kManualStopSpacing = 0.15f;
constexpr float kPopSeconds = 0.4f;
constexpr float kPopScale = 1.7f;
constexpr float kMusicFadeSeconds = 1.0f;

SoundManager* sound() {
    return Singleton<SoundManager>::getInstance();
}

}  // namespace

// --- spin ------------------------------------------------------------------------------------------

void ThemedSlotsScene::spin() {
    paytable_->dismiss();
    stopWinSound();
    playMusic();
    background_->setColor(engine::Color3B(255, 255, 255));
    // Cancels the waiting steps of the previous presentation, which would otherwise break into
    // this spin. It also ends a music fade still running on the scene, so that it cannot lower the
    // volume playMusic() has just restored.
    stopAllActions();

    // Read once so that experience and credits are worked out from the same amount.
    const long long stake = getTotalBet();
    addExp(stake);
    setWin(0, true, kCountSeconds);
    reduceCredits(stake);
    setTipGoodLuck();

    effectLayer_->removeAllChildren();
    popLayer_->removeAllChildren();
    resultArrived_ = false;
    stopAnimLine();
    lockSpin();
    for (SlotsColumn* reel : reels_) {
        reel->showAllItem();
        reel->start();
    }
    // Lets go of an earlier request before the new one takes its place, so a late answer no longer
    // matches currentRequest_.
    forgetRequest();
    currentRequest_.reset(SpinAPI::create(this, getBet(), getLinesCount(), theme_->slotsType));
    if (!currentRequest_) {
        // Without a request no answer would ever stop the reels: the player gets the way back.
        showConnectionErrorDialog();
        return;
    }
    currentRequest_->start();
}

void ThemedSlotsScene::playMusic() {
    SoundManager* manager = sound();
    manager->setMusicVolume(1.0f);
    const std::string music = theme_->musicName();
    // Resumes the theme's own track if it is the current one; starting it again would jump back to
    // the beginning.
    if (manager->isMusicPlaying(music)) {
        manager->resumeMusic();
    } else {
        manager->playMusic(music, true);
    }
}

// --- answer ----------------------------------------------------------------------------------------

void ThemedSlotsScene::requestFinished(KVHTTPRequest* request) {
    // Answers from a request that has been replaced or dropped are ignored, since they belong to
    // another spin.
    if (!currentRequest_ || request != currentRequest_.get()) return;
    // Holds a reference of its own, so the answer stays alive below after currentRequest_ is
    // reset. The reset comes early so that each way out leaves no request pending, which onStop()
    // relies on.
    engine::RefPtr<SpinAPI> answer = currentRequest_;
    currentRequest_.reset();
    if (!answer->decodeOk) {
        showConnectionErrorDialog();
        return;
    }
    if (checkMaintenance()) return;
    if (!answerFits(answer.get())) {
        showConnectionErrorDialog();
        return;
    }
    answerAccepted(answer.get());
}

// Collects the symbol ids that have a picture and checks the whole answer against them and the row
// count before any of it is stored. An empty fault text means it fits.
bool ThemedSlotsScene::answerFits(const ClassicSlotsBasicAPI* answer) const {
    std::set<int> known;
    for (const auto& entry : itemMap_) known.insert(entry.first);
    const std::string fault = checkSpinAnswer(answer->getSpinDataList(), theme_->rows, known);
    if (fault.empty()) return true;
    engine::log("spin answer refused: %s", fault.c_str());
    return false;
}

// Stores the data before the reels use it: onWheelStoped() and the presentation chain read these
// fields. Just the first reel is told to stop, and each stop then triggers the next.
void ThemedSlotsScene::answerAccepted(ClassicSlotsBasicAPI* answer) {
    if (spinMode_ == kSpinModeManual) showStop();
    spinDataList_ = answer->getSpinDataList();
    resultArrived_ = spinDataList_.size() == 1;
    bigWinTypes_ = answer->getBigWinTypes();
    winTypes_ = answer->getWinTypes();
    totalWinTypes_ = answer->getTotalWinTypes();
    reels_.front()->stop(firstSpin().matrix.front(), kFirstStopDelay);
    setJackpotLb(answer->getJackpotPool(), false);
    // Assigned from each answer, win or not, so a jackpot from an earlier spin does not carry over
    // to the chain.
    jackpotFlag_ = firstSpin().winJackpot;
    if (jackpotFlag_) setJackpotWinCount(firstSpin().jackpotWin);
}

// A failure of a request that is no longer current is as stale as its answer would be.
void ThemedSlotsScene::requestFailed(KVHTTPRequest* request) {
    if (!currentRequest_ || request != currentRequest_.get()) return;
    currentRequest_.reset();
    showConnectionErrorDialog();
}

// --- reels -----------------------------------------------------------------------------------------

void ThemedSlotsScene::onStop() {
    // spin() leaves the old spinDataList_ in place, so the pending request is what shows that the
    // data is not yet for this spin. Without that test a quick stop would land the reels on the
    // previous result.
    if (spinDataList_.empty() || currentRequest_) return;
    for (size_t i = 0; i < reels_.size(); ++i) {
        if (reels_[i]->isRolling())
            reels_[i]->stop(firstSpin().matrix[i], kManualStopSpacing * static_cast<float>(i));
    }
    showSpin();
}

// Called with the index of a reel that has come to rest. It plays that reel's effects, then either
// ends the spin or stops the neighbour to the right.
void ThemedSlotsScene::onWheelStoped(engine::Ref* index) {
    const auto* position = dynamic_cast<const engine::Integer*>(index);
    if (!position || spinDataList_.empty()) return;
    const int n = position->getValue();
    if (n < 0 || n >= static_cast<int>(reels_.size())) return;

    for (SlotsColumn* reel : reels_) reel->showAllItem();
    effectLayer_->removeAllChildren();
    playRollSound(n);
    popJackpotSymbols(n);

    // Asks all reels instead of testing for the last index, so the spin ends correctly in whatever
    // order they come to rest.
    if (allReelsStopped()) {
        onSlotsMachineStoped();
        return;
    }
    const size_t next = static_cast<size_t>(n) + 1;
    // A neighbour that is no longer rolling, for instance after a manual stop, is not told to stop
    // again.
    if (next < reels_.size() && reels_[next]->isRolling()) reels_[next]->stop(firstSpin().matrix[next], 0);
}

// Counts the jackpot symbols up to and including this reel, but plays the special sound only if
// this reel adds one. With one each on reels 0 and 2, reel 0 plays special sound 0, reel 1 the
// plain stop and reel 2 special sound 1.
void ThemedSlotsScene::playRollSound(int reel) {
    const SpinData::Matrix& jackpot = lastSpin().jackpotMatrix;
    int count = 0;
    bool special = false;
    for (int i = 0; i <= reel; ++i) {
        for (int value : jackpot[static_cast<size_t>(i)]) {
            if (value != 1) continue;
            ++count;
            special = special || i == reel;
        }
    }
    if (special) {
        sound()->playRollSpecial(count - 1);
    } else {
        sound()->playRollStop();
    }
}

void ThemedSlotsScene::popJackpotSymbols(int reel) {
    const std::vector<int>& column = lastSpin().jackpotMatrix[static_cast<size_t>(reel)];
    const std::string picture = itemMap_[SlotsTheme::kJackpotSymbol].imageName;
    for (int row = 0; row < static_cast<int>(column.size()); ++row) {
        // Unique per cell as long as a reel has fewer than 100 rows: reel 2, row 1 gives 201. A
        // cell whose pop is still running is found by this tag and not started twice.
        const int tag = reel * 100 + row;
        if (column[static_cast<size_t>(row)] != 1 || popLayer_->getChildByTag(tag)) continue;
        engine::Sprite* pop = engine::Sprite::createWithSpriteFrameName(picture);
        if (!pop) continue;
        pop->setPosition(reels_[static_cast<size_t>(reel)]->getItemPosition(row));
        popLayer_->addChild(pop, 0, tag);
        // Grows and fades together for 0.4 seconds, then removes itself, which frees the tag.
        pop->runAction(
            engine::Sequence::create(engine::Spawn::create(engine::ScaleTo::create(kPopSeconds, kPopScale),
                                                           engine::FadeOut::create(kPopSeconds)),
                                     engine::RemoveSelf::create()));
    }
}

bool ThemedSlotsScene::allReelsStopped() const {
    for (const SlotsColumn* reel : reels_) {
        if (!reel->isStoped()) return false;
    }
    return true;
}

// Bridges the reels and the presentation: it sets the music and buttons for the current mode, then
// starts the chain at checkLevelUp().
void ThemedSlotsScene::onSlotsMachineStoped() {
    engine::log("onSlotsMachineStoped");
    if (spinMode_ == kSpinModeManual) fadeMusicOut();
    effectLayer_->removeAllChildren();
    if (spinMode_ == kSpinModeManual) {
        showSpin();
    } else {
        showStopAutoSpin();
    }
    checkLevelUp();
}

void ThemedSlotsScene::fadeMusicOut() {
    runAction(MusicFade::create(kMusicFadeSeconds, 0.0f, true));
}

void ThemedSlotsScene::onStopAutoSpin() {
    spinMode_ = kSpinModeManual;
    // If the reels are still turning, the fade is left to onSlotsMachineStoped(), which finds the
    // mode already manual.
    if (allReelsStopped()) fadeMusicOut();
}
