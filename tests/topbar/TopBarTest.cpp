// The top bar's behaviour: layout, the level bar both ways and its percentage label, the level label's
// scales, the countdown and the collect button, the four buttons, the music switch, the "PAYMENT"
// refresh and the coin fountain.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "TopBarSupport.h"
#include "data/DataCenter.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/core/Scene.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/services/NotificationCenter.h"
#include "lobby/TopBar.h"
#include "ui/KVButton.h"
#include "ui/NumberLabel.h"
#include "ui/RandomSource.h"
#include "ui/SoundManager.h"

namespace {

using Kind = engine::AudioEvent::Kind;

// Writes a share the way the label does once frames are running, with two decimals: 60 becomes
// "60.00 %". The first text of a new bar has no decimals and does not match this.
std::string percentText(float percentage) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f %%", static_cast<double>(percentage));
    return text;
}

engine::RecordingAudioBackend& backend() {
    return *engine::SimpleAudioEngine::getInstance()->getRecordingBackend();
}

// Matches any part of the path, so callers need not know the full file name. It counts everything
// since the recording was last cleared.
size_t played(const std::string& path) {
    size_t count = 0;
    for (const engine::AudioEvent& event : backend().eventsOf(Kind::PlayEffect)) {
        count += event.path.find(path) != std::string::npos ? 1 : 0;
    }
    return count;
}

// --- layout --------------------------------------------------------------------------------------

TEST_F(TopBarTest, PartsSitWhereTheBarPutsThem) {
    ASSERT_NE(bar_, nullptr);
    const engine::Size size = bar_->getContentSize();
    const float w = size.width;
    const float mid = size.height / 2;
    struct Placement {
        const char* part;
        const engine::Node* node;
        engine::Vec2 at;
        // Null means that the parent is not checked, as for the buy button.
        const engine::Node* parent;
    };
    // Most places are offsets from the middle of the bar, so they move with its width. The coin
    // label alone is measured from the left edge.
    const Placement placements[] = {
        {"coin label", bar_->getCoinLabel(), {245, mid}, bar_},
        {"buy button", bar_->getBuyButton(), {w / 2 - 226.3f, mid}, nullptr},
        {"level bar background", bar_->getLevelBar()->getParent(), {w / 2 - 28.5f, mid}, bar_},
        {"level star", bar_->getLevelLabel()->getParent(), {w / 2 - 112.4f, mid}, bar_},
        {"timer background", bar_->getTimerLabel()->getParent(), {w / 2 + 210, mid}, bar_},
        {"collect button", bar_->getCollectButton(), {w / 2 + 210, mid}, bar_},
        {"music button", bar_->getMusicButton(), {w / 2 + 370, mid}, bar_},
        {"settings button", bar_->getSettingsButton(), {w / 2 + 425, mid}, bar_},
    };
    for (const Placement& p : placements) {
        ASSERT_NE(p.node, nullptr) << p.part;
        EXPECT_NEAR(p.node->getPosition().x, p.at.x, 0.01f) << p.part;
        EXPECT_NEAR(p.node->getPosition().y, p.at.y, 0.01f) << p.part;
        if (p.parent) {
            EXPECT_EQ(p.node->getParent(), p.parent) << p.part;
        }
    }
    EXPECT_EQ(bar_->getBuyButton()->getOpacity(), 0);  // a touch area over the buy picture
    // Anchored at its right edge, so the balance grows to the left as it gains digits and its end
    // stays at x = 245.
    EXPECT_EQ(bar_->getCoinLabel()->getAnchorPoint(), engine::Vec2(1, 0.5f));
    EXPECT_EQ(bar_->getCoinLabel()->getString(), "$ 123,456");
    EXPECT_EQ(bar_->getLevelLabel()->getString(), "7");
    EXPECT_EQ(bar_->getLevelBar()->getType(), engine::ProgressTimer::Type::Bar);
    // Together with the change rate below, this makes the bar fill from its left edge and only
    // sideways, at full height throughout.
    EXPECT_EQ(bar_->getLevelBar()->getMidpoint(), engine::Vec2(0, 0));
    EXPECT_EQ(bar_->getLevelBar()->getBarChangeRate(), engine::Vec2(1, 0));
}

TEST_F(TopBarTest, CountdownAndCollectButtonAreBothHiddenUntilTheLobbyKnowsTheBonus) {
    // The fixture's nextBonusAt is 0, long past, and still a new bar shows neither part until
    // setCollectBtnVisible is called.
    EXPECT_FALSE(bar_->getTimerLabel()->isVisible());
    EXPECT_FALSE(bar_->getCollectButton()->isVisible());
    EXPECT_EQ(bar_->getTimerLabel()->getString(), "--:--:--");
}

TEST_F(TopBarTest, ABarWithoutItsAtlasIsNotMade) {
    // Empties the cache that SetUp filled, so create has no frames to build from and must return
    // null instead of a half-made bar.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    EXPECT_EQ(TopBar::create(&delegate_), nullptr);
}

// --- level bar -------------------------------------------------------------------------------------

TEST_F(TopBarTest, LevelBarStartsAtTheAccountsShareAndTheLabelFollowsEachFrame) {
    // 50 of 200 is 25 %, set at once when the bar is made, with no movement from zero.
    EXPECT_FLOAT_EQ(bar_->getLevelBar()->getPercentage(), 25.0f);
    EXPECT_EQ(bar_->getPercentLabel()->getString(), "25 %");
    // The first frame rewrites the label from the bar's current percentage, which is why the text
    // gains its two decimals here.
    step(1);
    EXPECT_EQ(bar_->getPercentLabel()->getString(), "25.00 %");
}

// One change of the account, starting from the fixture's 25 %. At 60 frames a second a rise takes
// 60 frames whatever its length, while a fall depends on the distance: to 3.33 % it takes (25 -
// 3.33) / 100 = 0.217 s, or 13 frames, and to 0 % it takes 0.25 s, or 15 frames.
struct BarMove {
    const char* name;
    long long experience;
    long long maxXp;
    // The share after it is held between 0 and 100: 500 of 200 would be 250 % and becomes 100, -40
    // of 200 becomes 0, and a maximum of 0 counts as empty without a division by it. With the
    // largest numbers, multiplying by 100 in long long before dividing would overflow.
    float target;
    int framesToArrive;  // the frame the bar lands on its target
};

void PrintTo(const BarMove& move, std::ostream* out) {
    *out << move.name;
}

class LevelBarMoveTest : public TopBarTest, public ::testing::WithParamInterface<BarMove> {};

TEST_P(LevelBarMoveTest, MovesToTheNewShareInItsTime) {
    const BarMove& move = GetParam();
    step(1);
    data().experience = move.experience;
    data().levelMaxXp = move.maxXp;
    bar_->updateAccount();
    engine::ProgressTimer* levelBar = bar_->getLevelBar();
    // Stops one frame short of arrival. The bar must still be off its target here and on it one
    // frame later, which pins the duration to a single frame.
    step(move.framesToArrive - 1);
    EXPECT_GT(std::fabs(levelBar->getPercentage() - move.target), 0.01f) << "arrived early";
    EXPECT_EQ(bar_->getPercentLabel()->getString(), percentText(levelBar->getPercentage()));
    step(1);
    EXPECT_NEAR(levelBar->getPercentage(), move.target, 0.01f);
    EXPECT_EQ(bar_->getPercentLabel()->getString(), percentText(move.target));
    // Half a second more shows that the bar rests on its target and does not overshoot or start
    // another move.
    step(30);
    EXPECT_NEAR(levelBar->getPercentage(), move.target, 0.01f);
}

// From 25 % (50 of 200). Up: 1 s. Down (a new level): (25 - c) / 100 s.
INSTANTIATE_TEST_SUITE_P(
    Moves, LevelBarMoveTest,
    ::testing::Values(BarMove{"UpTo60InOneSecond", 120, 200, 60.0f, 60},
                      BarMove{"LevelUpFallsTo3_33InAbout0_22s", 10, 300, 100.0f / 30, 13},
                      BarMove{"AboveTheMaximumShowsFull", 500, 200, 100.0f, 60},
                      BarMove{"ZeroMaximumShowsEmpty", 10, 0, 0.0f, 15},
                      BarMove{"NegativeExperienceShowsEmpty", -40, 200, 0.0f, 15},
                      BarMove{"HugeNumbersStayInRange", LLONG_MAX, LLONG_MAX / 2, 100.0f, 60}),
    [](const ::testing::TestParamInfo<BarMove>& param) { return std::string(param.param.name); });

TEST_F(TopBarTest, ExperienceAboveTheMaximumStartsFull) {
    data().experience = 900;
    // A new bar is needed because bar_ was made while the account still stood at 50. 900 of 200 is
    // 450 %, held at 100 from the start.
    TopBar* bar = addBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getLevelBar()->getPercentage(), 100.0f);
    EXPECT_EQ(bar->getPercentLabel()->getString(), "100 %");
}

TEST_F(TopBarTest, LevelLabelScaleFollowsTheLevel) {
    struct Case {
        int level;
        float scale;
    };
    // The cases sit on both sides of each limit: up to 10 the scale is 0.45, from 11 to 100 it is
    // 0.3, and from 101 it is 0.35. The step from 9999 to 0 also shows that the scale returns to
    // the larger value when the level drops.
    const Case cases[] = {{1, 0.45f},    {10, 0.45f}, {11, 0.3f},  {100, 0.3f}, {101, 0.35f},
                          {9999, 0.35f}, {0, 0.45f},  {-3, 0.45f}, {10, 0.45f}};
    for (const Case& c : cases) {
        data().level = c.level;
        bar_->updateAccount();
        EXPECT_EQ(bar_->getLevelLabel()->getString(), std::to_string(c.level));
        EXPECT_FLOAT_EQ(bar_->getLevelLabel()->getScale(), c.scale) << c.level;
    }
    data().level = 101;
    // The scale must be right on a new bar too, not only after a refresh of an existing one.
    TopBar* fresh = addBar();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FLOAT_EQ(fresh->getLevelLabel()->getScale(), 0.35f);
}

// --- payment notifications ---------------------------------------------------------------------------

TEST_F(TopBarTest, PaymentCountsTheBalanceUpAndMovesTheLevel) {
    data().setCoin(123456 + 1200);
    data().level = 8;
    engine::NotificationCenter::getInstance()->postNotification("PAYMENT");
    EXPECT_TRUE(logContains("TopBar updateAccount"));
    // The target jumps to the new balance at once, while the shown value only counts towards it.
    EXPECT_EQ(bar_->getCoinLabel()->getTargetValue(), 123456 + 1200);
    EXPECT_EQ(bar_->getLevelLabel()->getString(), "8");
    step(60);
    EXPECT_LT(bar_->getCoinLabel()->getCurrentValue(), 123456 + 1200);  // counting over 2 s
    // With the 60 frames before, this makes 121, one more than the 120 frames of the 2 s count.
    step(61);
    EXPECT_EQ(bar_->getCoinLabel()->getString(), "$ 124,656");
}

TEST_F(TopBarTest, ResetCoinRefreshesEveryBarAndStopsWhenABarLeaves) {
    TopBar* second = addBar();
    ASSERT_NE(second, nullptr);
    bar_->resetCoin();
    // One call on one bar is logged twice, because the refresh goes out to every bar that listens
    // and not just to the one it was called on.
    EXPECT_EQ(countLogsContaining("TopBar updateAccount"), 2u);
    second->removeFromParent();
    bar_->resetCoin();
    // One more line and not two: the bar that left the scene no longer takes part.
    EXPECT_EQ(countLogsContaining("TopBar updateAccount"), 3u);
}

// --- countdown and collect button ----------------------------------------------------------------

TEST_F(TopBarTest, CountdownShowsHoursMinutesAndSeconds) {
    bar_->setCollectBtnVisible(false);
    EXPECT_TRUE(bar_->getTimerLabel()->isVisible());
    EXPECT_FALSE(bar_->getCollectButton()->isVisible());
    // 3661 is one hour, one minute and one second, so each field must show its own 1.
    EXPECT_EQ(countdownAfterTick(3661), "01:01:01");
    EXPECT_EQ(countdownAfterTick(59), "00:00:59");
    // Hours are neither wrapped at 24 nor cut to two digits.
    EXPECT_EQ(countdownAfterTick(100 * 3600), "100:00:00");
    EXPECT_FALSE(bar_->getCollectButton()->isVisible());
}

TEST_F(TopBarTest, CountdownOfTheFarthestBonusStillCounts) {
    // The latest time the account's int can hold. The exact text depends on today's clock, so the
    // test only asks that the placeholder is gone and that the bonus is not taken as due.
    data().nextBonusAt = INT_MAX;
    bar_->setCollectBtnVisible(false);
    step(60);
    EXPECT_NE(bar_->getTimerLabel()->getString(), "--:--:--");
    EXPECT_FALSE(bar_->getCollectButton()->isVisible());
}

struct DueBonus {
    const char* name;
    long long dueInSeconds;  // from now; clamped to the data centre's int
};

void PrintTo(const DueBonus& due, std::ostream* out) {
    *out << due.name;
}

class DueBonusTest : public TopBarTest, public ::testing::WithParamInterface<DueBonus> {};

TEST_P(DueBonusTest, CollectButtonShowsTheAwardThenAlternatesWithItsPicture) {
    const long long due = static_cast<long long>(time(nullptr)) + GetParam().dueInSeconds;
    // The sum is held within the int range before the cast. "FarestPast" ends up as INT_MIN, from
    // which the current time cannot be subtracted in an int without overflow, so the bar's own
    // arithmetic is tested at that edge.
    data().nextBonusAt = static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, due)));
    // Asks for the countdown although the bonus is already due. The bar has to notice this by
    // itself at its next tick, 60 frames on.
    bar_->setCollectBtnVisible(false);
    step(60);
    ASSERT_TRUE(bar_->getCollectButton()->isVisible());
    EXPECT_FALSE(bar_->getTimerLabel()->isVisible());
    EXPECT_EQ(bar_->getBonusAmountLabel()->getString(), "$ 2,500");
    EXPECT_TRUE(bar_->getBonusAmountLabel()->isVisible());
    EXPECT_FALSE(bar_->getCollectPicture()->isVisible());
    // The award stays for 3 s, or 180 frames, from the switch. Frame 179 must still show it, and
    // the single step after it must bring the picture.
    step(179);
    EXPECT_TRUE(bar_->getBonusAmountLabel()->isVisible());
    step(1);  // 3 s after the switch
    EXPECT_FALSE(bar_->getBonusAmountLabel()->isVisible());
    EXPECT_TRUE(bar_->getCollectPicture()->isVisible());
    // Another full 3 s brings the award back, so the two take turns and do not change just once.
    step(180);
    EXPECT_TRUE(bar_->getBonusAmountLabel()->isVisible());
    EXPECT_FALSE(bar_->getCollectPicture()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Due, DueBonusTest,
                         ::testing::Values(DueBonus{"Now", 0}, DueBonus{"LongAgo", -86400},
                                           DueBonus{"FarestPast", LLONG_MIN / 2}),
                         [](const ::testing::TestParamInfo<DueBonus>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(TopBarTest, LobbyAnswerSwitchesBetweenCountdownAndCollect) {
    bar_->setCollectBtnVisible(true);
    EXPECT_TRUE(bar_->getCollectButton()->isVisible());
    EXPECT_FALSE(bar_->getTimerLabel()->isVisible());
    // Ten minutes away, so the countdown cannot run out during the frames stepped below and bring
    // the button back.
    data().nextBonusAt = static_cast<int>(time(nullptr)) + 600;
    bar_->setCollectBtnVisible(false);
    EXPECT_FALSE(bar_->getCollectButton()->isVisible());
    EXPECT_TRUE(bar_->getTimerLabel()->isVisible());
    // The collect button's alternation stopped with it.
    const bool pictureShown = bar_->getCollectPicture()->isVisible();
    // 200 frames is more than the 180 of one turn, so an alternation that was still running would
    // have changed the picture at least once.
    step(200);
    EXPECT_EQ(bar_->getCollectPicture()->isVisible(), pictureShown);
    EXPECT_FALSE(bar_->getCollectButton()->isVisible());
}

// --- buttons ---------------------------------------------------------------------------------------

TEST_F(TopBarTest, OnePressCollectsOnce) {
    bar_->setCollectBtnVisible(true);
    step(1);
    tapOn(bar_->getCollectButton());
    EXPECT_EQ(delegate_.collects, 1);
    EXPECT_FALSE(bar_->getCollectButton()->isVisible());
    // Taps the place of the button that has just hidden, once at once and once more after 200
    // frames. Neither may collect again, and the button must not return by itself although
    // nextBonusAt is still 0.
    tapOn(bar_->getCollectButton());
    step(200);
    tapOn(bar_->getCollectButton());
    EXPECT_EQ(delegate_.collects, 1);
    EXPECT_FALSE(bar_->getCollectButton()->isVisible());
    // The taps on the hidden button make no click either.
    EXPECT_EQ(played("sound/click"), 1u);
}

TEST_F(TopBarTest, BuyAndSettingsReachTheDelegateWithAClick) {
    step(1);
    tapOn(bar_->getBuyButton());
    EXPECT_EQ(delegate_.buys, 1);
    tapOn(bar_->getSettingsButton());
    EXPECT_EQ(delegate_.settings, 1);
    EXPECT_EQ(delegate_.collects, 0);
    EXPECT_EQ(played("sound/click"), 2u);
    // The touch area covers the BUY pill the placeholder art draws right of the balance.
    tap(bar_->convertToWorldSpace(engine::Vec2(320, bar_->getContentSize().height / 2)));
    EXPECT_EQ(delegate_.buys, 2);
}

TEST_F(TopBarTest, ButtonsWithoutADelegateOnlyClick) {
    // This bar is never put into the scene, so its actions are called directly and not through
    // taps. Each one must still click and then leave the missing delegate alone.
    TopBar* bar = TopBar::create(nullptr);
    ASSERT_NE(bar, nullptr);
    bar->buyCoinsAction();
    bar->settingAction();
    bar->collectAction();
    EXPECT_EQ(played("sound/click"), 3u);
}

// Tells which picture a button shows by the sprite frame of its normal state, or null if that
// state has no sprite. Tests compare it by pointer with the frame from the cache.
engine::SpriteFrame* shownFrame(const KVButton* button) {
    const engine::Scale9Sprite* sprite = button->getBackgroundSpriteForState(engine::Control::State::Normal);
    return sprite ? sprite->getSpriteFrame() : nullptr;
}

TEST_F(TopBarTest, MusicOffAndOnRestartsTheThemeAtTheNextSpin) {
    const std::string theme = "ui/oz/sound/oz_spin";
    SoundManager& sound = *Singleton<SoundManager>::getInstance();
    // What a machine does on each spin.
    auto spin = [&] {
        sound.setMusicVolume(1.0f);
        // The branch taken here shows in the recorded events. A theme that is merely silent would
        // be resumed where it was, and only one that was stopped is played from the beginning.
        if (sound.isMusicPlaying(theme)) {
            sound.resumeMusic();
        } else {
            sound.playMusic(theme, true);
        }
    };
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    EXPECT_EQ(shownFrame(bar_->getMusicButton()), frames->getSpriteFrameByName("music_on_btn.png"));
    // Starts the theme, so that the switch has music to act on.
    spin();
    step(1);

    // One tap turns off both music and sound and sets both volumes to 0.
    tapOn(bar_->getMusicButton());
    EXPECT_FALSE(data().isMusic());
    EXPECT_FALSE(data().isSound());
    EXPECT_EQ(shownFrame(bar_->getMusicButton()), frames->getSpriteFrameByName("music_off_btn.png"));
    EXPECT_FLOAT_EQ(backend().musicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(backend().effectsVolume(), 0.0f);

    // Drops what was recorded so far, so that the stop counted below belongs to switching on
    // again.
    backend().clearEvents();
    tapOn(bar_->getMusicButton());
    EXPECT_TRUE(data().isMusic());
    EXPECT_TRUE(data().isSound());
    EXPECT_EQ(shownFrame(bar_->getMusicButton()), frames->getSpriteFrameByName("music_on_btn.png"));
    EXPECT_FLOAT_EQ(backend().musicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(backend().effectsVolume(), 1.0f);
    // Switching on stops the old theme. That makes isMusicPlaying false at the next spin, which
    // then takes the play branch.
    EXPECT_EQ(backend().eventsOf(Kind::StopMusic).size(), 1u);

    backend().clearEvents();
    spin();
    EXPECT_EQ(backend().eventsOf(Kind::PlayMusic).size(), 1u);  // from the beginning, not resumed
    EXPECT_TRUE(backend().eventsOf(Kind::ResumeMusic).empty());
}

TEST_F(TopBarTest, BarMadeWithMusicOffShowsTheOffSwitch) {
    data().setMusic(false);
    // The picture of the switch is chosen when a bar is made, so the setting has to change before
    // a new one is added. TearDown turns music on again for the tests that follow.
    TopBar* bar = addBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(shownFrame(bar->getMusicButton()),
              engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("music_off_btn.png"));
}

// --- coin fountain ---------------------------------------------------------------------------------

std::vector<engine::Sprite*> coinsOf(const TopBar* bar) {
    // The bar has no accessor for its coins, so they are picked out among its children by z-order
    // 2 and the texture of the coin atlas. Frames of one atlas share a texture, so a coin is found
    // whichever picture of its animation it shows. The result is empty once no coin is left.
    std::vector<engine::Sprite*> coins;
    engine::SpriteFrame* first =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("coin_anim_0.png");
    for (engine::Node* child : bar->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        if (sprite && child->getZOrder() == 2 && sprite->getTexture() == first->getTexture())
            coins.push_back(sprite);
    }
    return coins;
}

// A cubic curve whose two control points are the same, so their weights are added up in b. At t =
// 0.5 the weights are 0.125, 0.75 and 0.125; they sum to 1 for every t.
engine::Vec2 bezier(const engine::Vec2& from, const engine::Vec2& control, const engine::Vec2& to, float t) {
    const float u = 1 - t;
    const float a = u * u * u;
    const float b = 3 * u * u * t + 3 * u * t * t;
    const float c = t * t * t;
    return engine::Vec2(a * from.x + b * control.x + c * to.x, a * from.y + b * control.y + c * to.y);
}

TEST_F(TopBarTest, CoinFountainFliesFromTheCollectButtonIntoTheBalance) {
    // Every draw now gives 7, so the coins' random rotation can be checked exactly. TearDown
    // clears the replacement.
    RandomSource::replace([] { return 7u; });
    const engine::Vec2 from = bar_->getCollectButton()->getPosition();
    const engine::Vec2 to = bar_->getCoinLabel()->getPosition();
    bar_->playCoinAnim();
    EXPECT_EQ(played("sound/bonus_coins"), 1u);

    std::vector<engine::Sprite*> coins = coinsOf(bar_);
    ASSERT_EQ(coins.size(), static_cast<size_t>(TopBar::kCoinCount));
    // All coins exist from the start, hidden on the button, and are let out one after another.
    for (engine::Sprite* coin : coins) {
        EXPECT_FALSE(coin->isVisible());
        EXPECT_EQ(coin->getPosition(), from);
        EXPECT_FLOAT_EQ(coin->getScale(), 0.7f);
        EXPECT_FLOAT_EQ(coin->getRotation(), 7.0f);
    }
    step(2);  // the first coin is out at once, the second after 0.05 s (3 frames)
    EXPECT_TRUE(coins[0]->isVisible());
    EXPECT_FALSE(coins[1]->isVisible());

    // Half-way through its flight the first coin is on the curve that dips 100 below the button, at
    // the point its shrinking (0.7 to 0.3 over the flight) tells.
    const engine::Vec2 control(from.x - 0.75f * (from.x - to.x), from.y - 100);
    // Brings the total to 30 frames, half of the 1 s flight.
    step(30 - 2);
    // Reads the progress from the coin itself: a scale of 0.5 gives (0.7 - 0.5) / 0.4 = 0.5. The
    // position is then compared at the coin's true progress, so a frame of timing difference does
    // not count as leaving the curve.
    const float t = (0.7f - coins[0]->getScale()) / 0.4f;
    EXPECT_NEAR(t, 0.5f, 0.03f);
    const engine::Vec2 expected = bezier(from, control, to, t);
    EXPECT_NEAR(coins[0]->getPosition().x, expected.x, 0.5f);
    EXPECT_NEAR(coins[0]->getPosition().y, expected.y, 0.5f);
    // Button and balance are at the same height, so half-way the curve is 0.75 * 100 = 75 below
    // them. A straight flight would not dip at all and fails here.
    EXPECT_LT(coins[0]->getPosition().y, from.y - 50);
    EXPECT_TRUE(logContains("TopBar updateAccount"));  // the balance refresh, 0.5 s in

    // The last of 20 coins leaves after 19 * 0.05 = 0.95 s and flies for 1 s. Less the 0.5 s
    // already stepped and with 0.05 s to spare, that leaves 1.5 s.
    advance(19 * 0.05f + 1.0f - 0.5f + 0.05f);
    // Coins that have landed are removed from the bar, not just hidden.
    EXPECT_TRUE(coinsOf(bar_).empty());
    // The balance is refreshed once for the whole fountain, not once for each coin.
    EXPECT_EQ(countLogsContaining("TopBar updateAccount"), 1u);
}

}  // namespace
