// ThemedSlotsScene: a five-reel machine built from one theme row. Everything that differs between
// the machines (pictures, animations, geometry, line count, endpoint, timings) comes from the row,
// so a new machine is a new row. It runs the spin cycle: the stake and the request, the answer's
// check, the left-to-right stop cascade, the jackpot-symbol pops, and the presentation chain
// (level-up, jackpot, five of a kind and win class, big win, the cycling winning lines), the
// auto-spin loop and its stop.
//
// Sections: construction; hooks of the machine layer; spin and answer; reels; presentation chain;
// line cycle; effects.
#pragma once

#include <vector>

#include "slots/BasicSlotsScene.h"
#include "slots/SpinAnswerCheck.h"
#include "slots/WheelImageData.h"
#include "slots/themes/SlotsTheme.h"

class SlotsColumn;
class PaytableLayer;
namespace engine {
class Integer;
}

class ThemedSlotsScene : public BasicSlotsScene {
  public:
    // Tag of the line cycle's actions, so that it can be cancelled as a whole.
    static constexpr int kLineCycleTag = 39392;

    // --- construction -----------------------------------------------------------------------------
    // Null when the machine cannot be built. `theme` is borrowed: rows live for the process.
    static ThemedSlotsScene* create(long long jackpot, const GameInfo& gameInfo, const SlotsTheme& theme);
    using BasicSlotsScene::init;
    virtual bool init(long long jackpot, const GameInfo& gameInfo, const SlotsTheme& theme);
    // Hide and show the highlight effects while the paytable is up.
    virtual void onPayShow();
    virtual void onPayDismiss();

    const SlotsTheme& getTheme() const { return *theme_; }
    const std::vector<SlotsColumn*>& getReels() const { return reels_; }
    engine::Layer* getReelContainer() const { return reelContainer_; }
    engine::Sprite* getBackground() const { return background_; }
    engine::Layer* getEffectLayer() const { return effectLayer_; }
    engine::Layer* getPopLayer() const { return popLayer_; }
    PaytableLayer* getPaytable() const { return paytable_; }
    bool hasResult() const { return resultArrived_; }

    // --- spin and answer --------------------------------------------------------------------------
    void spin() override;
    void requestFinished(KVHTTPRequest* request) override;
    void requestFailed(KVHTTPRequest* request) override;

    // --- reels ------------------------------------------------------------------------------------
    void onWheelWillStop(engine::Ref*) {}
    void onWheelStoped(engine::Ref* index);
    void onSlotsMachineStoped();
    bool allReelsStopped() const;

    // --- presentation chain -----------------------------------------------------------------------
    void checkLevelUp();
    void checkJackpot();
    void checkWinKind();
    void checkBigWin();
    void playJackpotAnim();
    void startAnimLine();

    // --- line cycle -------------------------------------------------------------------------------
    void animLine(int index);
    void animLineWithIndex(engine::Ref* index);
    void showChoose();
    void showLineFinished();
    void stopAnimLine() override;

    void onExit() override;

  protected:
    void preLoadingResources() override;
    void loadShowResources() override;
    void unloadResource() override;
    void onSpin() override { spin(); }
    void onStop() override;
    void onStopAutoSpin() override;
    void onHelp() override;
    void gotoPrePage() override;
    void gotoNextPage() override;
    void playWinJackpotAnim() override;
    int getTotalLineCount() override;

  private:
    bool buildReels();
    void playMusic();
    void answerAccepted(ClassicSlotsBasicAPI* answer);
    bool answerFits(const ClassicSlotsBasicAPI* answer) const;
    void popJackpotSymbols(int reel);
    void playRollSound(int reel);
    void fadeMusicOut();
    void after(float seconds, std::function<void()> step);
    void autoSpinStep();
    void backToManual();
    const SpinData& firstSpin() const { return spinDataList_.front(); }
    const SpinData& lastSpin() const { return spinDataList_.back(); }

    // --- effects ----------------------------------------------------------------------------------
    enum class Highlight { Symbol, Jackpot };
    void highlightCell(int reel, int row, int symbol, Highlight kind);
    engine::Node* makeSymbolContent(int symbol) const;
    static engine::Sprite* loopingSprite(const std::string& stem, int frames, float frameSeconds);

    const SlotsTheme* theme_ = nullptr;  // borrowed: a row of the theme table
    WheelItemMap itemMap_;
    std::vector<SlotsColumn*> reels_;  // children of the reel container
    engine::Layer* reelContainer_ = nullptr;
    engine::Sprite* background_ = nullptr;
    engine::Layer* effectLayer_ = nullptr;
    engine::Layer* popLayer_ = nullptr;
    PaytableLayer* paytable_ = nullptr;
    std::vector<int> winTypes_;
    std::vector<int> bigWinTypes_;
    std::vector<int> totalWinTypes_;
    bool jackpotFlag_ = false;
};
