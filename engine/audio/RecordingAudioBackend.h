// The null audio backend: plays nothing, records every request and keeps the state a device would
// have, so tests can ask what was played, looped, stopped and at which volume. It has no clock: a
// sound plays until it is stopped.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

struct AudioEvent {
    enum class Kind {
        PlayMusic,
        PauseMusic,
        ResumeMusic,
        StopMusic,
        MusicVolume,
        PlayEffect,
        StopEffect,
        PauseAllEffects,
        ResumeAllEffects,
        StopAllEffects,
        EffectsVolume,
    };
    Kind kind;
    std::string path;  // the file played (plays only)
    bool loop = false;
    unsigned id = 0;      // effect plays and stops
    float volume = 0.0f;  // the volume in force at a play, or the new volume
};

class RecordingAudioBackend : public AudioBackend {
  public:
    struct EffectState {
        std::string path;
        bool loop = false;
        bool paused = false;
        float volume = 0.0f;
    };

    bool playMusic(const std::string& path, bool loop, float volume) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    bool isMusicPlaying() const override { return musicStarted_ && !musicPaused_; }
    void setMusicVolume(float volume) override;

    bool playEffect(unsigned id, const std::string& path, bool loop, float volume) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    void unloadEffect(const std::string&) override {}

    const std::vector<AudioEvent>& events() const { return events_; }
    std::vector<AudioEvent> eventsOf(AudioEvent::Kind kind) const;
    void clearEvents() { events_.clear(); }

    const std::string& musicPath() const { return musicPath_; }
    bool isMusicLooping() const { return musicLoop_; }
    bool isMusicPaused() const { return musicStarted_ && musicPaused_; }
    float musicVolume() const { return musicVolume_; }
    // Effects started and not stopped, by id.
    const std::map<unsigned, EffectState>& effects() const { return effects_; }
    float effectsVolume() const { return effectsVolume_; }

  private:
    void record(AudioEvent::Kind kind, const std::string& path = "", bool loop = false, unsigned id = 0,
                float volume = 0.0f);

    std::vector<AudioEvent> events_;
    std::string musicPath_;
    bool musicStarted_ = false;
    bool musicPaused_ = false;
    bool musicLoop_ = false;
    float musicVolume_ = 1.0f;
    std::map<unsigned, EffectState> effects_;
    float effectsVolume_ = 1.0f;
};

}  // namespace engine
