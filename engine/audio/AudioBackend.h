// Where sounds go: a recording null backend (tests, no device) or the sound device (SDL2_mixer).
// Paths arrive resolved to existing files; volumes are 0..1; effect ids are chosen by the caller.
#pragma once

#include <string>

namespace engine {

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // False when the file cannot be played.
    virtual bool playMusic(const std::string& path, bool loop, float volume) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void stopMusic() = 0;
    // Started, not paused, not finished.
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;

    virtual bool playEffect(unsigned id, const std::string& path, bool loop, float volume) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
    // Frees a cached effect file.
    virtual void unloadEffect(const std::string& path) = 0;
};

}  // namespace engine
