// The sound facade against the recording audio backend: the paths and loop flags of every named
// effect and its variants, the current music track, the music switch, and the music fade.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "data/DataCenter.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/core/Scene.h"
#include "ui/MusicFade.h"
#include "ui/RandomSource.h"
#include "ui/SoundManager.h"

namespace {

using Kind = engine::AudioEvent::Kind;

// The length test comes first because the sizes are unsigned: with a suffix longer than the text,
// the subtraction would wrap to a huge start position and compare would throw. Recorded paths are
// matched by their end because the test's own folder stands in front of the name.
bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

class SoundTest : public uitest::KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        // The lambda reads the member at the moment of the draw, so a test picks a variant by
        // setting nextRandom_ before it plays.
        RandomSource::replace([this] { return nextRandom_; });
    }
    void TearDown() override {
        // The lambda holds this fixture's address and gtest destroys the fixture after the test,
        // so it is taken out here; a later draw would read a dead object.
        RandomSource::replace(nullptr);
        KitTest::TearDown();
    }

    SoundManager& sound() { return *Singleton<SoundManager>::getInstance(); }
    // Looked up anew on each call and dereferenced without a check, so the audio engine must be
    // running on a recording backend.
    engine::RecordingAudioBackend& backend() {
        return *engine::SimpleAudioEngine::getInstance()->getRecordingBackend();
    }
    // The sound file a name plays, created in the test's folder.
    void provide(const std::string& path) { uitest::touchFile(writableDir(), path); }

    // Returned for every draw until a test changes it; a call that draws twice gets the same
    // number both times.
    uint32_t nextRandom_ = 0;
};

// --- named effects --------------------------------------------------------------------------------

struct EffectCase {
    // Ends up in the test's name, so gtest needs it to be unique in the table and made of letters,
    // digits and underscores.
    const char* name;
    std::function<unsigned(SoundManager&)> play;
    // The raw draw, before it is reduced to a variant; 0 in the rows where it plays no part in the
    // expected path.
    uint32_t random;
    const char* path;
    bool loop;
};

// gtest finds this through the namespace of its argument, so it has to stay beside EffectCase. A
// failing row then shows its name and draw instead of raw bytes.
void PrintTo(const EffectCase& c, std::ostream* os) {
    *os << c.name << " with random " << c.random;
}

class NamedEffect : public SoundTest, public ::testing::WithParamInterface<EffectCase> {};

// Each row runs with a fixture of its own, so the one recorded play belongs to this row. The file
// is created before the call and the draw is set before it too, since both are looked at while the
// effect starts.
TEST_P(NamedEffect, PlaysItsPathWithItsLoopFlag) {
    const EffectCase& c = GetParam();
    provide(c.path);
    nextRandom_ = c.random;
    const unsigned id = c.play(sound());
    EXPECT_NE(id, 0u);
    const std::vector<engine::AudioEvent> plays = backend().eventsOf(Kind::PlayEffect);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_TRUE(endsWith(plays[0].path, c.path)) << plays[0].path;
    EXPECT_EQ(plays[0].loop, c.loop);
    // The id handed to the caller has to be the backend's own, because stopSound takes it to end a
    // looping effect.
    EXPECT_EQ(plays[0].id, id);
}

// The expected variants are the draw modulo the number of files: for the spin background with six
// files, 11 gives 5 and 12 wraps to 0; for tiny wins, 6 gives 2 and 8 gives 0. The small win uses
// the largest 32-bit draw, which must give 3; treated as a signed number it would be -1 and name
// no file. Of the two big-win sounds, number 1 loops and number 0 does not.
INSTANTIATE_TEST_SUITE_P(
    Table, NamedEffect,
    ::testing::Values(
        EffectCase{"rollSpecial0", [](SoundManager& s) { return s.playRollSpecial(0); }, 0,
                   "sound/reel_sound/reel_special_stop_0.mp3", false},
        EffectCase{"rollSpecial4", [](SoundManager& s) { return s.playRollSpecial(4); }, 0,
                   "sound/reel_sound/reel_special_stop_4.mp3", false},
        EffectCase{"rollStop", [](SoundManager& s) { return s.playRollStop(); }, 0,
                   "sound/reel_sound/reel_stop.mp3", false},
        EffectCase{"tinyWin", [](SoundManager& s) { return s.playTinyWin(); }, 6,
                   "sound/win_sound/tiny_win/tiny_win_sound_2.mp3", false},
        EffectCase{"tinyWinFirst", [](SoundManager& s) { return s.playTinyWin(); }, 8,
                   "sound/win_sound/tiny_win/tiny_win_sound_0.mp3", false},
        EffectCase{"smallWin", [](SoundManager& s) { return s.playSmallWin(); }, 0xFFFFFFFFu,
                   "sound/win_sound/small_win/small_win_sound_3.mp3", false},
        EffectCase{"middleWin", [](SoundManager& s) { return s.playMiddleWin(); }, 5,
                   "sound/win_sound/middle_win/middle_win_sound_1.mp3", false},
        EffectCase{"highWin", [](SoundManager& s) { return s.playHighWin(); }, 2,
                   "sound/win_sound/high_win/high_win_sound_2.mp3", false},
        EffectCase{"bigWinOnce", [](SoundManager& s) { return s.playBigWin(); }, 4,
                   "sound/win_sound/big_win_sound_0.mp3", false},
        EffectCase{"bigWinLoops", [](SoundManager& s) { return s.playBigWin(); }, 7,
                   "sound/win_sound/big_win_sound_1.mp3", true},
        EffectCase{"spin", [](SoundManager& s) { return s.playSpin(); }, 0, "sound/spin.mp3", false},
        EffectCase{"spinBg", [](SoundManager& s) { return s.playSpinBg(); }, 11,
                   "sound/spin_bg/spin_bg_5.mp3", true},
        EffectCase{"spinBgFirst", [](SoundManager& s) { return s.playSpinBg(); }, 12,
                   "sound/spin_bg/spin_bg_0.mp3", true},
        EffectCase{"collectionFly", [](SoundManager& s) { return s.playCollectionFly(); }, 0,
                   "sound/ticket_fly.mp3", false},
        EffectCase{"winCollection", [](SoundManager& s) { return s.playWinCollection(); }, 0,
                   "sound/win_collection.mp3", false},
        EffectCase{"collectionFinish", [](SoundManager& s) { return s.playCollectionFinish(); }, 0,
                   "sound/collection_finish.mp3", false},
        EffectCase{"noCoins", [](SoundManager& s) { return s.playNoCoins(); }, 0,
                   "sound/you_need_more_coins.mp3", false},
        EffectCase{"noGems", [](SoundManager& s) { return s.playNoGems(); }, 0,
                   "sound/you_need_more_gems.mp3", false},
        EffectCase{"click", [](SoundManager& s) { return s.playClick(); }, 0, "sound/click.mp3", false},
        EffectCase{"plainLooping", [](SoundManager& s) { return s.playSound("sound/bee", true); }, 0,
                   "sound/bee.mp3", true}),
    [](const ::testing::TestParamInfo<EffectCase>& param) { return std::string(param.param.name); });

TEST_F(SoundTest, RollSpecialOutsideZeroToFourPlaysNothing) {
    // Files 0 to 5 are created, one more than the valid range. A result of 0 for index 5 therefore
    // comes from the range check and not from a missing file.
    for (int i = 0; i < 6; ++i) provide("sound/reel_sound/reel_special_stop_" + std::to_string(i) + ".mp3");
    EXPECT_EQ(sound().playRollSpecial(5), 0u);
    EXPECT_EQ(sound().playRollSpecial(-1), 0u);
    EXPECT_TRUE(backend().eventsOf(Kind::PlayEffect).empty());
}

TEST_F(SoundTest, LoopingBigWinStopsByItsId) {
    provide("sound/win_sound/big_win_sound_1.mp3");
    // An odd draw selects the looping variant, which goes on until it is stopped by id.
    nextRandom_ = 1;
    const unsigned id = sound().playBigWin();
    ASSERT_EQ(backend().effects().count(id), 1u);
    sound().stopSound(id);
    EXPECT_EQ(backend().effects().count(id), 0u);
}

TEST_F(SoundTest, EveryVariantIsReachable) {
    std::vector<std::string> heard;
    // Draws 0 to 5 must reach the six files in the same order. The later comparison by index
    // relies on the backend keeping its events in the order of the calls.
    for (uint32_t r = 0; r < 6; ++r) {
        provide("sound/spin_bg/spin_bg_" + std::to_string(r) + ".mp3");
        nextRandom_ = r;
        sound().playSpinBg();
    }
    const std::vector<engine::AudioEvent> plays = backend().eventsOf(Kind::PlayEffect);
    ASSERT_EQ(plays.size(), 6u);
    for (uint32_t r = 0; r < 6; ++r) {
        EXPECT_TRUE(endsWith(plays[r].path, "spin_bg_" + std::to_string(r) + ".mp3")) << plays[r].path;
    }
}

// --- music ----------------------------------------------------------------------------------------

TEST_F(SoundTest, CurrentTrackFollowsPlayAndStop) {
    provide("ui/oz/sound/oz_spin.mp3");
    sound().playMusic("ui/oz/sound/oz_spin", true);
    EXPECT_TRUE(sound().isMusicPlaying("ui/oz/sound/oz_spin"));
    // The current track is compared as the exact name given to playMusic, without the extension,
    // although the backend's path does carry it.
    EXPECT_FALSE(sound().isMusicPlaying("ui/oz/sound/oz_spin.mp3"));
    EXPECT_FALSE(sound().isMusicPlaying("ui/pet/sound/pet_spin"));
    EXPECT_TRUE(endsWith(backend().musicPath(), "ui/oz/sound/oz_spin.mp3"));
    EXPECT_TRUE(backend().isMusicLooping());
    sound().stopMusic();
    EXPECT_FALSE(sound().isMusicPlaying("ui/oz/sound/oz_spin"));
    // Stopping clears the name as well, so a stopped track no longer counts as current; a paused
    // one still does.
    EXPECT_EQ(sound().getCurrentMusic(), "");
    EXPECT_EQ(backend().eventsOf(Kind::StopMusic).size(), 1u);
}

TEST_F(SoundTest, PausedTrackStillCountsAsCurrentAndResumes) {
    provide("ui/wolf/sound/wolf_spin.mp3");
    sound().playMusic("ui/wolf/sound/wolf_spin", true);
    sound().pauseMusic();
    EXPECT_TRUE(backend().isMusicPaused());
    EXPECT_TRUE(sound().isMusicPlaying("ui/wolf/sound/wolf_spin"));
    sound().resumeMusic();
    EXPECT_TRUE(backend().isMusicPlaying());
    // Still a single play event after the resume: the track went on from where it was paused and
    // was not started a second time.
    EXPECT_EQ(backend().eventsOf(Kind::PlayMusic).size(), 1u);
}

TEST_F(SoundTest, MusicVolumeObeysTheMusicSwitch) {
    engine::SimpleAudioEngine* audio = engine::SimpleAudioEngine::getInstance();
    // The volume starts at 0 so that an ignored request can be told from an applied one: with the
    // switch off the request for 1.0 leaves 0, with the switch on the same request gives 1.
    audio->setBackgroundMusicVolume(0.0f);
    Singleton<DataCenter>::getInstance()->setMusic(false);
    sound().setMusicVolume(1.0f);
    EXPECT_FLOAT_EQ(backend().musicVolume(), 0.0f);
    Singleton<DataCenter>::getInstance()->setMusic(true);
    sound().setMusicVolume(1.0f);
    EXPECT_FLOAT_EQ(backend().musicVolume(), 1.0f);
}

TEST_F(SoundTest, SwitchedOffMusicStillPlaysAtVolumeZero) {
    provide("ui/elven/sound/elven_spin.mp3");
    Singleton<DataCenter>::getInstance()->setMusic(false);
    // Set directly on the engine, past the sound manager. The recorded play then shows two things:
    // the switch does not keep the track from starting, and starting it does not raise the volume.
    engine::SimpleAudioEngine::getInstance()->setBackgroundMusicVolume(0.0f);
    sound().playMusic("ui/elven/sound/elven_spin", true);
    const std::vector<engine::AudioEvent> plays = backend().eventsOf(Kind::PlayMusic);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_FLOAT_EQ(plays[0].volume, 0.0f);
}

// --- fade -----------------------------------------------------------------------------------------

class MusicFadeTest : public SoundTest {
  protected:
    // The order matters: the file exists before the track is played, and the node hangs in a
    // running scene before a test gives it a fade, since actions advance only there. The volume is
    // set to 1 directly on the engine, so the fades that go down start from a known level.
    void SetUp() override {
        SoundTest::SetUp();
        provide("ui/pet/sound/pet_spin.mp3");
        engine::Scene* s = runEmptyScene();
        node_ = engine::Node::create();
        s->addChild(node_);
        engine::SimpleAudioEngine::getInstance()->setBackgroundMusicVolume(1.0f);
        sound().playMusic("ui/pet/sound/pet_spin", true);
    }
    engine::Node* node_ = nullptr;
};

TEST_F(MusicFadeTest, FadesToTheTargetAndPausesAtTheEnd) {
    node_->runAction(MusicFade::create(1.0f, 0.0f, true));
    // Thirty frames are half of the one-second fade, so the volume has gone from 1 to about 0.5.
    // The tolerance of 0.02 covers one frame, which changes the volume by about 0.017.
    step(30);
    EXPECT_NEAR(backend().musicVolume(), 0.5f, 0.02f);
    EXPECT_FALSE(backend().isMusicPaused());
    // One frame more than the sixty that make up the second, so the end is surely passed. The
    // pause comes with the end of the fade and leaves the track current.
    step(31);
    EXPECT_FLOAT_EQ(backend().musicVolume(), 0.0f);
    EXPECT_TRUE(backend().isMusicPaused());
    EXPECT_TRUE(sound().isMusicPlaying("ui/pet/sound/pet_spin"));
}

TEST_F(MusicFadeTest, EarlyStopPausesAtTheHalfWayVolume) {
    node_->runAction(MusicFade::create(1.0f, 0.0f, true));
    step(30);
    // Taking the action off the node counts as its end: the music pauses at once, but the volume
    // stays at the level reached instead of jumping to the target. The thirty further frames show
    // that nothing goes on fading.
    node_->stopAllActions();
    EXPECT_TRUE(backend().isMusicPaused());
    EXPECT_NEAR(backend().musicVolume(), 0.5f, 0.02f);
    step(30);
    EXPECT_NEAR(backend().musicVolume(), 0.5f, 0.02f);
}

TEST_F(MusicFadeTest, WithoutPauseTheMusicGoesOn) {
    // Replaces the level of 1 from SetUp, so this fade has a way to go up: 0.2 to 1.0 in half a
    // second, which is thirty frames and one to spare.
    engine::SimpleAudioEngine::getInstance()->setBackgroundMusicVolume(0.2f);
    node_->runAction(MusicFade::create(0.5f, 1.0f, false));
    step(31);
    EXPECT_FLOAT_EQ(backend().musicVolume(), 1.0f);
    EXPECT_FALSE(backend().isMusicPaused());
}

TEST_F(MusicFadeTest, IgnoresTheMusicSwitch) {
    Singleton<DataCenter>::getInstance()->setMusic(false);
    engine::SimpleAudioEngine::getInstance()->setBackgroundMusicVolume(0.0f);
    // The fade writes its volume past the switch, unlike setMusicVolume, which leaves the volume
    // alone while music is off.
    node_->runAction(MusicFade::create(0.5f, 0.8f, false));
    step(31);
    EXPECT_FLOAT_EQ(backend().musicVolume(), 0.8f);
}

TEST_F(MusicFadeTest, AFadeNeverStartedPausesNothing) {
    // Created with the pause flag on but not run on a node, so the missing start is the one thing
    // that keeps stop() from pausing.
    MusicFade* fade = MusicFade::create(1.0f, 0.0f, true);
    fade->stop();
    EXPECT_FALSE(backend().isMusicPaused());
}

}  // namespace
