/*
 * Plays music and effects through the SimpleAudioEngine singleton and checks which calls reach the
 * backend behind it. SetUp writes short sound files and fetches the engine; the tests then call
 * the engine and read the recorded events, effects and volumes through audio(). Two tests open a
 * device instead, one with a driver that works and one with a driver that does not exist. Because
 * end() replaces the singleton, pointers taken before it must not be used afterwards.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "MediaFixtures.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/SimpleAudioEngine.h"

namespace engine::testing {
namespace {

using Kind = AudioEvent::Kind;

// The file names are chosen for the look-up: click exists only as .wav, theme as .ogg and .wav but
// not as .mp3, and win only as .mp3.
class AudioTest : public MediaTest {
  protected:
    void SetUp() override {
        // Runs first, since the base class prepares what fixture() and audio() rely on.
        MediaTest::SetUp();
        ASSERT_TRUE(writeWav(fixture("click.wav")));
        ASSERT_TRUE(writeWav(fixture("theme.ogg")));  // the name is what the look-up sees
        ASSERT_TRUE(writeWav(fixture("theme.wav")));
        ASSERT_TRUE(writeWav(fixture("win.mp3")));
        sound_ = SimpleAudioEngine::getInstance();
        // The tests dereference audio() without a check of their own, so a missing backend has to
        // stop them here.
        ASSERT_NE(audio(), nullptr);
    }
    SimpleAudioEngine* sound_ = nullptr;
};

TEST_F(AudioTest, MusicPlaysLoopsPausesResumesAndStops) {
    sound_->playBackgroundMusic("theme.mp3", true);
    EXPECT_TRUE(sound_->isBackgroundMusicPlaying());
    EXPECT_EQ(audio()->musicPath(), fixture("theme.ogg")) << ".mp3 missing: .ogg comes before .wav";
    EXPECT_TRUE(audio()->isMusicLooping());
    sound_->pauseBackgroundMusic();
    EXPECT_FALSE(sound_->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio()->isMusicPaused());
    sound_->resumeBackgroundMusic();
    EXPECT_TRUE(sound_->isBackgroundMusicPlaying());
    sound_->stopBackgroundMusic();
    EXPECT_FALSE(sound_->isBackgroundMusicPlaying());
    sound_->playBackgroundMusic("win.mp3");
    EXPECT_EQ(audio()->musicPath(), fixture("win.mp3")) << "an existing .mp3 is played as it is";
    EXPECT_FALSE(audio()->isMusicLooping());
    // Only the two starts count as PlayMusic. Pausing and resuming in between must not start the
    // track again, or there would be three.
    const auto plays = audio()->eventsOf(Kind::PlayMusic);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_TRUE(plays[0].loop);
    EXPECT_FALSE(plays[1].loop);
}

TEST_F(AudioTest, EffectsGetRisingIdsAndStopByTheirId) {
    const unsigned first = sound_->playEffect("click.wav");
    // There is no click.mp3, so effects take the same detour to another extension as music, and
    // the path recorded below is that of the .wav.
    const unsigned second = sound_->playEffect("click.mp3", true);
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(second, 2u);
    ASSERT_EQ(audio()->effects().size(), 2u);
    EXPECT_FALSE(audio()->effects().at(first).loop);
    EXPECT_TRUE(audio()->effects().at(second).loop);
    EXPECT_EQ(audio()->effects().at(second).path, fixture("click.wav"));
    sound_->stopEffect(second);
    EXPECT_EQ(audio()->effects().count(second), 0u);
    EXPECT_EQ(audio()->effects().count(first), 1u);
    // 99 was never handed out, and 0 is what playEffect returns on failure. Callers may pass
    // either one back without harm to the effects still playing.
    sound_->stopEffect(99);
    sound_->stopEffect(0);
    EXPECT_TRUE(audio()->eventsOf(Kind::StopEffect).size() == 1u) << "unknown ids never reach the backend";
}

TEST_F(AudioTest, PauseAndResumeAllEffects) {
    const unsigned a = sound_->playEffect("click.wav", true);
    const unsigned b = sound_->playEffect("click.wav");
    sound_->pauseAllEffects();
    EXPECT_TRUE(audio()->effects().at(a).paused);
    EXPECT_TRUE(audio()->effects().at(b).paused);
    sound_->resumeAllEffects();
    EXPECT_FALSE(audio()->effects().at(a).paused);
    // One effect is looping and would never end by itself, so an empty map shows that both were
    // stopped.
    sound_->stopAllEffects();
    EXPECT_TRUE(audio()->effects().empty());
}

TEST_F(AudioTest, VolumesAreClampedKeptAndUsedForNewSounds) {
    EXPECT_EQ(sound_->getBackgroundMusicVolume(), 1.0f);
    sound_->setBackgroundMusicVolume(0.25f);
    // Volumes are held within 0 to 1: 1.7 becomes 1 and, further down, -1 becomes 0.
    sound_->setEffectsVolume(1.7f);
    EXPECT_EQ(sound_->getBackgroundMusicVolume(), 0.25f);
    EXPECT_EQ(sound_->getEffectsVolume(), 1.0f);
    sound_->setEffectsVolume(-1);
    EXPECT_EQ(sound_->getEffectsVolume(), 0.0f);
    sound_->setEffectsVolume(0.5f);
    sound_->playBackgroundMusic("theme.wav");
    const unsigned id = sound_->playEffect("click.wav");
    EXPECT_EQ(audio()->musicVolume(), 0.25f);
    EXPECT_EQ(audio()->effects().at(id).volume, 0.5f);
    // The start event itself carries 0.25, so the music does not begin at full volume and drop
    // afterwards.
    EXPECT_EQ(audio()->eventsOf(Kind::PlayMusic).at(0).volume, 0.25f);
    // The effects volume was set three times, so the last event is the one that has to match.
    EXPECT_EQ(audio()->eventsOf(Kind::EffectsVolume).back().volume, 0.5f);
}

TEST_F(AudioTest, AMissingSoundIsLoggedOnceAndIgnored) {
    EXPECT_EQ(sound_->playEffect("sound/none.mp3"), 0u);
    EXPECT_EQ(sound_->playEffect("sound/none.mp3"), 0u);
    sound_->playBackgroundMusic("sound/none.mp3", true);
    EXPECT_FALSE(sound_->isBackgroundMusicPlaying());
    // Two effect calls and one music call name the same file, yet share a single line: the engine
    // remembers a missing path across both kinds of sound.
    EXPECT_EQ(countLogsContaining("sound/none.mp3"), 1u);
    EXPECT_TRUE(audio()->events().empty());
    EXPECT_EQ(sound_->playEffect("click.wav"), 1u) << "failures use up no id";
}

TEST_F(AudioTest, EndStartsAfresh) {
    sound_->setEffectsVolume(0.3f);
    sound_->playEffect("click.wav");
    SimpleAudioEngine::end();
    // Fetched anew, because sound_ still points to the engine that end() dropped.
    SimpleAudioEngine* fresh = SimpleAudioEngine::getInstance();
    EXPECT_EQ(fresh->getEffectsVolume(), 1.0f);
    EXPECT_EQ(fresh->playEffect("click.wav"), 1u);
    ASSERT_NE(audio(), nullptr);
    // Only the effect played after end() is there; the earlier one did not carry over.
    EXPECT_EQ(audio()->effects().size(), 1u);
}

// SDL's dummy driver: a device that plays in real time without sound hardware.
TEST_F(AudioTest, TheMixerBackendPlaysAndStopsEffectsOnADevice) {
    // Set before openDevice(), because SDL reads the hint when it starts its audio.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    ASSERT_TRUE(sound_->openDevice());
    auto* mixer = dynamic_cast<MixerAudioBackend*>(sound_->getBackend());
    ASSERT_NE(mixer, nullptr);
    // Looped, so that the short click cannot run out in real time before the check that it is
    // playing.
    const unsigned looped = sound_->playEffect("click.wav", true);
    ASSERT_NE(looped, 0u);
    EXPECT_TRUE(mixer->isEffectPlaying(looped));
    sound_->stopEffect(looped);
    EXPECT_FALSE(mixer->isEffectPlaying(looped));
    sound_->playBackgroundMusic("theme.wav", true);
    EXPECT_TRUE(sound_->isBackgroundMusicPlaying());
    sound_->pauseBackgroundMusic();
    EXPECT_FALSE(sound_->isBackgroundMusicPlaying());
    sound_->stopBackgroundMusic();
    SimpleAudioEngine::end();
}

TEST_F(AudioTest, WithoutADeviceTheNullBackendStaysWithOneLine) {
    // SDL finds no driver of this name, so opening fails the same way on a machine that has sound
    // hardware.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "no-such-driver");
    clearLogs();
    EXPECT_FALSE(sound_->openDevice());
    EXPECT_NE(audio(), nullptr);
    EXPECT_EQ(countLogsContaining("SimpleAudioEngine"), 1u);
    EXPECT_TRUE(logContains("playing without sound"));
    // Effects still get ids without a device, so game code needs no separate path for silence.
    EXPECT_EQ(sound_->playEffect("click.wav"), 1u);
}

}  // namespace
}  // namespace engine::testing
