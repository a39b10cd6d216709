// Sections: the named effects (one table); music; effects.
#include "ui/SoundManager.h"

#include <iterator>

#include "data/DataCenter.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "ui/RandomSource.h"

// --- the named effects ---------------------------------------------------------------------------

enum class SoundManager::Effect {
    // The values index kEffects in play(), so their order is the order of the table rows. A new
    // effect goes at the same position in both lists.
    RollStop,
    TinyWin,
    SmallWin,
    MiddleWin,
    HighWin,
    BigWin,
    Spin,
    SpinBg,
    CollectionFly,
    WinCollection,
    CollectionFinish,
    NoCoins,
    NoGems,
    Click,
    // Stays last: its value is the number of effects, which play() compares with the number of
    // table rows.
    Count,
};

namespace {

// WhenVariantIsOne makes looping depend on the random pick, so one effect can play once or loop
// from call to call.
enum class Loop { Never, Always, WhenVariantIsOne };

struct EffectSpec {
    const char* path;   // the whole path, or the stem a variant number is appended to
    unsigned variants;  // 0: no variant; n: variant = random mod n
    Loop loop;
};

// In the order of SoundManager::Effect.
constexpr EffectSpec kEffects[] = {
    {"sound/reel_sound/reel_stop", 0, Loop::Never},
    {"sound/win_sound/tiny_win/tiny_win_sound_", 4, Loop::Never},
    {"sound/win_sound/small_win/small_win_sound_", 4, Loop::Never},
    {"sound/win_sound/middle_win/middle_win_sound_", 4, Loop::Never},
    {"sound/win_sound/high_win/high_win_sound_", 4, Loop::Never},
    {"sound/win_sound/big_win_sound_", 2, Loop::WhenVariantIsOne},
    {"sound/spin", 0, Loop::Never},
    {"sound/spin_bg/spin_bg_", 6, Loop::Always},
    {"sound/ticket_fly", 0, Loop::Never},
    {"sound/win_collection", 0, Loop::Never},
    {"sound/collection_finish", 0, Loop::Never},
    {"sound/you_need_more_coins", 0, Loop::Never},
    {"sound/you_need_more_gems", 0, Loop::Never},
    {"sound/click", 0, Loop::Never},
};

constexpr const char* kRollSpecialStem = "sound/reel_sound/reel_special_stop_";
// Files are numbered from 0, so the last valid index is one less than this count.
constexpr int kRollSpecialCount = 5;
constexpr const char* kExtension = ".mp3";

engine::SimpleAudioEngine* audio() {
    return engine::SimpleAudioEngine::getInstance();
}

}  // namespace

// Turns a table row into a resource name and a loop flag, then hands both to playSound(), which
// adds the extension. The returned id is what stopSound() needs to end a looping effect.
unsigned SoundManager::play(Effect effect) {
    // Compares only the number of rows. Two swapped rows still compile and would play each other's
    // sounds.
    static_assert(std::size(kEffects) == static_cast<size_t>(Effect::Count), "one row per effect");
    const EffectSpec& named = kEffects[static_cast<size_t>(effect)];
    std::string name = named.path;
    unsigned variant = 0;
    // Skipping a count of 0 keeps the path as it stands and avoids a modulo by zero, which is
    // undefined.
    if (named.variants != 0) {
        // The remainder lies in 0 to variants - 1. With 4 variants a random 10 gives 2, so TinyWin
        // plays "tiny_win_sound_2".
        variant = RandomSource::next() % named.variants;
        name += std::to_string(variant);
    }
    // BigWin has 2 variants: a random 7 gives variant 1, which loops, and a random 8 gives variant
    // 0, which does not.
    const bool loop = named.loop == Loop::Always || (named.loop == Loop::WhenVariantIsOne && variant == 1);
    return playSound(name, loop);
}

unsigned SoundManager::playRollSpecial(int index) {
    // Checked before the name is built, so an index such as 5 never reaches the audio engine.
    if (index < 0 || index >= kRollSpecialCount) return 0;
    return playSound(kRollSpecialStem + std::to_string(index), false);
}

unsigned SoundManager::playRollStop() {
    return play(Effect::RollStop);
}
unsigned SoundManager::playTinyWin() {
    return play(Effect::TinyWin);
}
unsigned SoundManager::playSmallWin() {
    return play(Effect::SmallWin);
}
unsigned SoundManager::playMiddleWin() {
    return play(Effect::MiddleWin);
}
unsigned SoundManager::playHighWin() {
    return play(Effect::HighWin);
}
unsigned SoundManager::playBigWin() {
    return play(Effect::BigWin);
}
unsigned SoundManager::playSpin() {
    return play(Effect::Spin);
}
unsigned SoundManager::playSpinBg() {
    return play(Effect::SpinBg);
}
unsigned SoundManager::playCollectionFly() {
    return play(Effect::CollectionFly);
}
unsigned SoundManager::playWinCollection() {
    return play(Effect::WinCollection);
}
unsigned SoundManager::playCollectionFinish() {
    return play(Effect::CollectionFinish);
}
unsigned SoundManager::playNoCoins() {
    return play(Effect::NoCoins);
}
unsigned SoundManager::playNoGems() {
    return play(Effect::NoGems);
}
unsigned SoundManager::playClick() {
    return play(Effect::Click);
}

// --- music ---------------------------------------------------------------------------------------

void SoundManager::playMusic(const std::string& name, bool loop) {
    // Stored without the extension, the form callers pass to isMusicPlaying(). It is set whether
    // or not the engine manages to start the track.
    currentMusic_ = name;
    audio()->playBackgroundMusic(name + kExtension, loop);
}

void SoundManager::pauseMusic() {
    audio()->pauseBackgroundMusic();
}

void SoundManager::resumeMusic() {
    audio()->resumeBackgroundMusic();
}

void SoundManager::stopMusic() {
    // Forgetting the name makes isMusicPlaying() false for the stopped track. pauseMusic() leaves
    // the name in place, which is how a paused track still counts as current.
    currentMusic_.clear();
    audio()->stopBackgroundMusic(false);
}

bool SoundManager::isMusicPlaying(const std::string& name) const {
    return name == currentMusic_;
}

void SoundManager::setMusicVolume(float volume) {
    // A volume that arrives while the switch is off is dropped, not kept for later, so it has to
    // be set again once music is on.
    if (Singleton<DataCenter>::getInstance()->isMusic()) audio()->setBackgroundMusicVolume(volume);
}

// --- effects -------------------------------------------------------------------------------------

unsigned SoundManager::playSound(const std::string& name, bool loop) {
    return audio()->playEffect(name + kExtension, loop);
}

void SoundManager::stopSound(unsigned id) {
    audio()->stopEffect(id);
}
