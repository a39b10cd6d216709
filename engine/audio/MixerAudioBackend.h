// Sound on the device through SDL2_mixer: one music stream and up to 32 effect channels.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

typedef struct _Mix_Music Mix_Music;
struct Mix_Chunk;

namespace engine {

class MixerAudioBackend : public AudioBackend {
  public:
    // Null, with the reason in `reason`, when no sound device can be opened.
    static std::unique_ptr<MixerAudioBackend> open(std::string& reason);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    bool playMusic(const std::string& path, bool loop, float volume) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;

    bool playEffect(unsigned id, const std::string& path, bool loop, float volume) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    void unloadEffect(const std::string& path) override;

    // Whether the effect of that id still sounds on its channel.
    bool isEffectPlaying(unsigned id) const;

  private:
    MixerAudioBackend();
    int channelOf(unsigned id) const;
    Mix_Chunk* chunk(const std::string& path);

    Mix_Music* music_ = nullptr;                // owned
    std::map<std::string, Mix_Chunk*> chunks_;  // owned, by path
    std::vector<unsigned> channelOwner_;        // effect id per channel; a channel is reused when done
};

}  // namespace engine
