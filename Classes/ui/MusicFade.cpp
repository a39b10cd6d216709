#include "ui/MusicFade.h"

#include "engine/audio/SimpleAudioEngine.h"

MusicFade* MusicFade::create(float duration, float targetVolume, bool pauseAtEnd) {
    return engine::createRef<MusicFade>(duration, targetVolume, pauseAtEnd);
}

bool MusicFade::init(float duration, float targetVolume, bool pauseAtEnd) {
    targetVolume_ = targetVolume;
    pauseAtEnd_ = pauseAtEnd;
    return initWithDuration(duration);
}

void MusicFade::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    startVolume_ = engine::SimpleAudioEngine::getInstance()->getBackgroundMusicVolume();
}

void MusicFade::update(float t) {
    // Written to the channel directly: a fade is not subject to the music switch.
    engine::SimpleAudioEngine::getInstance()->setBackgroundMusicVolume(startVolume_ +
                                                                       t * (targetVolume_ - startVolume_));
}

void MusicFade::stop() {
    // Only a fade that ran pauses; an early stop keeps the volume the fade had reached.
    const bool wasRunning = getTarget() != nullptr;
    ActionInterval::stop();
    if (wasRunning && pauseAtEnd_) engine::SimpleAudioEngine::getInstance()->pauseBackgroundMusic();
}
