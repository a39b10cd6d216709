/*
 * Plays music and sound effects through SDL2_mixer. open() brings up the audio subsystem, the
 * mixer and its channels, and the destructor takes them down in reverse. There is one piece of
 * music at a time, freed when it is stopped or replaced, while effect files stay cached by path
 * until unloaded. Each started effect records the caller's id for its channel, and later calls
 * find the channel through that id.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Also the size of channelOwner_, so a channel number below it is a valid index there.
constexpr int kChannels = 32;

// Adding 0.5 rounds to the nearest step instead of cutting off: with a maximum of 128, 0.7 gives
// 89.6 and so 90.
int mixerVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open(std::string& reason) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The message is copied before the shutdown calls below, which undo the steps taken so
        // far.
        reason = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
}

MixerAudioBackend::MixerAudioBackend() : channelOwner_(kChannels, 0) {}

// Playback is halted before music and chunks are freed, and both are freed while the device is
// still open.
MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& entry : chunks_) Mix_FreeChunk(entry.second);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The old music stops first, so a file that fails to load leaves silence and a null music_. A loop
// count of -1 repeats without end.
bool MixerAudioBackend::playMusic(const std::string& path, bool loop, float volume) {
    stopMusic();
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) {
        log("SimpleAudioEngine: cannot play \"%s\" (%s)", path.c_str(), Mix_GetError());
        return false;
    }
    Mix_VolumeMusic(mixerVolume(volume));
    return Mix_PlayMusic(music_, loop ? -1 : 0) == 0;
}

void MixerAudioBackend::pauseMusic() {
    Mix_PauseMusic();
}
void MixerAudioBackend::resumeMusic() {
    Mix_ResumeMusic();
}

void MixerAudioBackend::stopMusic() {
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
}

bool MixerAudioBackend::isMusicPlaying() const {
    // Mix_PlayingMusic() also reports paused music, hence the separate pause test.
    return music_ && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void MixerAudioBackend::setMusicVolume(float volume) {
    Mix_VolumeMusic(mixerVolume(volume));
}

// Each file is loaded once. A failed load is not cached, so the next request tries again.
Mix_Chunk* MixerAudioBackend::chunk(const std::string& path) {
    auto found = chunks_.find(path);
    if (found != chunks_.end()) return found->second;
    Mix_Chunk* loaded = Mix_LoadWAV(path.c_str());
    if (!loaded) {
        log("SimpleAudioEngine: cannot play \"%s\" (%s)", path.c_str(), Mix_GetError());
        return nullptr;
    }
    chunks_.emplace(path, loaded);
    return loaded;
}

bool MixerAudioBackend::playEffect(unsigned id, const std::string& path, bool loop, float volume) {
    Mix_Chunk* sound = chunk(path);
    if (!sound) return false;
    // Channel -1 asks for a free one; when all are busy the call returns -1 and the effect is not
    // played.
    const int channel = Mix_PlayChannel(-1, sound, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return false;
    // A channel keeps the volume of its previous sound, so it is set for each new one.
    Mix_Volume(channel, mixerVolume(volume));
    channelOwner_[static_cast<size_t>(channel)] = id;
    return true;
}

// Ids are not cleared when a sound ends, so a match counts only while the channel is active. A
// paused channel is still active and is found too.
int MixerAudioBackend::channelOf(unsigned id) const {
    for (int c = 0; c < kChannels; ++c) {
        if (channelOwner_[static_cast<size_t>(c)] == id && Mix_Playing(c)) return c;
    }
    return -1;
}

void MixerAudioBackend::stopEffect(unsigned id) {
    const int channel = channelOf(id);
    if (channel >= 0) Mix_HaltChannel(channel);
}

bool MixerAudioBackend::isEffectPlaying(unsigned id) const {
    return channelOf(id) >= 0;
}

void MixerAudioBackend::pauseAllEffects() {
    Mix_Pause(-1);
}
void MixerAudioBackend::resumeAllEffects() {
    Mix_Resume(-1);
}
void MixerAudioBackend::stopAllEffects() {
    Mix_HaltChannel(-1);
}
void MixerAudioBackend::setEffectsVolume(float volume) {
    Mix_Volume(-1, mixerVolume(volume));
}

void MixerAudioBackend::unloadEffect(const std::string& path) {
    auto found = chunks_.find(path);
    if (found == chunks_.end()) return;
    // Channels using this chunk are halted first, because its memory must not be freed during
    // playback.
    for (int c = 0; c < kChannels; ++c) {
        if (Mix_GetChunk(c) == found->second) Mix_HaltChannel(c);
    }
    Mix_FreeChunk(found->second);
    chunks_.erase(found);
}

}  // namespace engine
