/*
 * Each request first updates a small model of what would be sounding now and then appends one
 * event, so the state answers what is playing and the event list answers what was asked and in
 * which order. A request that changes nothing, such as stopping an unknown id, is still recorded.
 * Both play methods return true for whatever path they get, because no file is opened.
 */
#include "engine/audio/RecordingAudioBackend.h"

namespace engine {

void RecordingAudioBackend::record(AudioEvent::Kind kind, const std::string& path, bool loop, unsigned id,
                                   float volume) {
    events_.push_back(AudioEvent{kind, path, loop, id, volume});
}

std::vector<AudioEvent> RecordingAudioBackend::eventsOf(AudioEvent::Kind kind) const {
    std::vector<AudioEvent> found;
    for (const AudioEvent& e : events_) {
        if (e.kind == kind) found.push_back(e);
    }
    return found;
}

bool RecordingAudioBackend::playMusic(const std::string& path, bool loop, float volume) {
    musicPath_ = path;
    musicStarted_ = true;
    musicPaused_ = false;
    musicLoop_ = loop;
    musicVolume_ = volume;
    record(AudioEvent::Kind::PlayMusic, path, loop, 0, volume);
    return true;
}

void RecordingAudioBackend::pauseMusic() {
    // A pause with no music started leaves the flag false, although the event is recorded.
    if (musicStarted_) musicPaused_ = true;
    record(AudioEvent::Kind::PauseMusic);
}

void RecordingAudioBackend::resumeMusic() {
    musicPaused_ = false;
    record(AudioEvent::Kind::ResumeMusic);
}

void RecordingAudioBackend::stopMusic() {
    // The path and the loop flag stay as they were, so musicPath() still names the last music
    // after a stop.
    musicStarted_ = false;
    musicPaused_ = false;
    record(AudioEvent::Kind::StopMusic);
}

void RecordingAudioBackend::setMusicVolume(float volume) {
    musicVolume_ = volume;
    record(AudioEvent::Kind::MusicVolume, "", false, 0, volume);
}

bool RecordingAudioBackend::playEffect(unsigned id, const std::string& path, bool loop, float volume) {
    // The whole entry is replaced, so an id played again starts unpaused with its new path and
    // volume.
    effects_[id] = EffectState{path, loop, false, volume};
    record(AudioEvent::Kind::PlayEffect, path, loop, id, volume);
    return true;
}

void RecordingAudioBackend::stopEffect(unsigned id) {
    effects_.erase(id);
    record(AudioEvent::Kind::StopEffect, "", false, id);
}

void RecordingAudioBackend::pauseAllEffects() {
    for (auto& entry : effects_) entry.second.paused = true;
    record(AudioEvent::Kind::PauseAllEffects);
}

void RecordingAudioBackend::resumeAllEffects() {
    for (auto& entry : effects_) entry.second.paused = false;
    record(AudioEvent::Kind::ResumeAllEffects);
}

void RecordingAudioBackend::stopAllEffects() {
    effects_.clear();
    record(AudioEvent::Kind::StopAllEffects);
}

void RecordingAudioBackend::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    // Running effects lose the volume they were started with: one played at 0.5 reads 0.2 after
    // setEffectsVolume(0.2). Later plays use the volume passed to them, not effectsVolume_.
    for (auto& entry : effects_) entry.second.volume = volume;
    record(AudioEvent::Kind::EffectsVolume, "", false, 0, volume);
}

}  // namespace engine
