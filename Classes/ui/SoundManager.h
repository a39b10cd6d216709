// SoundManager: the one way the game plays sound. Names are resource paths without extension; the
// manager appends ".mp3". It remembers the current music track so a machine can resume it rather
// than restart it. Reached through Singleton<SoundManager>::getInstance(); main thread only.
#pragma once

#include <string>

class SoundManager {
  public:
    // Music: one track at a time.
    void playMusic(const std::string& name, bool loop);
    void pauseMusic();
    void resumeMusic();
    void stopMusic();
    // Whether `name` is the current track; the channel itself is not asked (a paused track counts).
    bool isMusicPlaying(const std::string& name) const;
    // Only while the music switch of the data centre is on.
    void setMusicVolume(float volume);
    const std::string& getCurrentMusic() const { return currentMusic_; }

    // Effects return their id (0 when nothing played).
    unsigned playSound(const std::string& name, bool loop);
    void stopSound(unsigned id);

    // Index 0 to 4; any other plays nothing and returns 0.
    unsigned playRollSpecial(int index);
    unsigned playRollStop();
    unsigned playTinyWin();
    unsigned playSmallWin();
    unsigned playMiddleWin();
    unsigned playHighWin();
    // Variant 0 plays once, variant 1 loops until stopped.
    unsigned playBigWin();
    unsigned playSpin();
    unsigned playSpinBg();
    unsigned playCollectionFly();
    unsigned playWinCollection();
    unsigned playCollectionFinish();
    unsigned playNoCoins();
    unsigned playNoGems();
    unsigned playClick();

  private:
    enum class Effect;
    unsigned play(Effect effect);

    std::string currentMusic_;
};
