// The game's sound: one background music and any number of effects with ids, over a backend.
// It starts on the recording null backend; openDevice() moves it to the sound device.
// A sound "x.mp3" that does not exist is looked up as "x.ogg", then "x.wav"; a file found nowhere is
// logged once and ignored.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class RecordingAudioBackend;

class SimpleAudioEngine {
  public:
    static SimpleAudioEngine* getInstance();
    // Stops every sound, closes the device and drops the instance; the next getInstance() starts
    // afresh on the null backend.
    static void end();

    // Opens the sound device; without one, stays on the null backend (one logged line). True when
    // the device is in use.
    bool openDevice();
    // Replaces the backend (what the old one played stops). Null means a new recording backend.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* getBackend() const { return backend_.get(); }
    // The backend when it is the recording one, else null.
    RecordingAudioBackend* getRecordingBackend() const;

    void preloadBackgroundMusic(const std::string& path);
    void playBackgroundMusic(const std::string& path, bool loop = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void stopBackgroundMusic(bool releaseData = false);
    bool isBackgroundMusicPlaying() const;
    float getBackgroundMusicVolume() const { return musicVolume_; }
    // Clamped to 0..1.
    void setBackgroundMusicVolume(float volume);

    // The id of the new effect (ids count up from 1), or 0 when nothing could be played.
    unsigned playEffect(const std::string& path, bool loop = false);
    // Unknown or finished ids are ignored.
    void stopEffect(unsigned id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);
    float getEffectsVolume() const { return effectsVolume_; }
    void setEffectsVolume(float volume);

    // The file a sound name plays, or empty when there is none (logged once per name).
    std::string resolveSoundPath(const std::string& name);

  private:
    SimpleAudioEngine();

    std::unique_ptr<AudioBackend> backend_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    unsigned nextEffectId_ = 1;
    std::set<std::string> reportedMissing_;
};

}  // namespace engine
