/*
 * Turns sound names into existing files and passes requests on to a single backend, which is set
 * from construction on, so the methods use it without a null check. A name that resolves to no
 * file stops here and does not reach the backend. The volumes are kept in the engine, go along
 * with each play and are handed over again when the backend changes, so they outlive any one
 * backend.
 */
#include "engine/audio/SimpleAudioEngine.h"

#include <algorithm>

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"

namespace engine {
namespace {

std::unique_ptr<SimpleAudioEngine>& instanceSlot() {
    static std::unique_ptr<SimpleAudioEngine> instance;
    return instance;
}

bool endsWith(const std::string& s, const std::string& suffix) {
    // The length test comes first because the subtraction is unsigned and would wrap for a name
    // shorter than the suffix.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

SimpleAudioEngine* SimpleAudioEngine::getInstance() {
    std::unique_ptr<SimpleAudioEngine>& slot = instanceSlot();
    if (!slot) slot.reset(new SimpleAudioEngine());
    return slot.get();
}

void SimpleAudioEngine::end() {
    // Pointers obtained earlier from getInstance() or getBackend() dangle after this.
    instanceSlot().reset();
}

SimpleAudioEngine::SimpleAudioEngine() : backend_(std::make_unique<RecordingAudioBackend>()) {}

bool SimpleAudioEngine::openDevice() {
    std::string reason;
    std::unique_ptr<MixerAudioBackend> device = MixerAudioBackend::open(reason);
    if (!device) {
        log("SimpleAudioEngine: no sound device (%s), playing without sound", reason.c_str());
        return false;
    }
    setBackend(std::move(device));
    return true;
}

void SimpleAudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // The old backend is silenced while it is still owned. Its sounds are not carried over, so
    // music has to be started again by the caller. Effect ids keep counting, so an id from before
    // the switch cannot name a later effect.
    backend_->stopMusic();
    backend_->stopAllEffects();
    backend_ = backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
    // Backends start with volumes of their own, so the engine's are applied before anything plays.
    // On a recording backend these two calls show up as its first events.
    backend_->setMusicVolume(musicVolume_);
    backend_->setEffectsVolume(effectsVolume_);
}

RecordingAudioBackend* SimpleAudioEngine::getRecordingBackend() const {
    return dynamic_cast<RecordingAudioBackend*>(backend_.get());
}

std::string SimpleAudioEngine::resolveSoundPath(const std::string& name) {
    FileUtils* files = FileUtils::getInstance();
    std::string path = files->fullPathForFilename(name);
    if (files->isFileExist(path)) return path;
    if (endsWith(name, ".mp3")) {
        // Dropping the four characters of ".mp3" turns "sfx/hit.mp3" into "sfx/hit", which is then
        // tried as "sfx/hit.ogg" and "sfx/hit.wav". The match is case sensitive, and names with
        // other extensions get no second try.
        const std::string stem = name.substr(0, name.size() - 4);
        for (const char* extension : {".ogg", ".wav"}) {
            path = files->fullPathForFilename(stem + extension);
            if (files->isFileExist(path)) return path;
        }
    }
    // insert() reports true only for a name not yet in the set, which limits the log to one line
    // per name. The search itself is repeated on each call.
    if (reportedMissing_.insert(name).second) log("SimpleAudioEngine: no sound file \"%s\"", name.c_str());
    return std::string();
}

void SimpleAudioEngine::preloadBackgroundMusic(const std::string& path) {
    // The result is dropped and the backend is not told; what this achieves is that a missing file
    // is logged before the first play.
    resolveSoundPath(path);
}

void SimpleAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    const std::string file = resolveSoundPath(path);
    // Returning here leaves music that is already playing untouched.
    if (file.empty()) return;
    backend_->playMusic(file, loop, musicVolume_);
}

void SimpleAudioEngine::pauseBackgroundMusic() {
    backend_->pauseMusic();
}
void SimpleAudioEngine::resumeBackgroundMusic() {
    backend_->resumeMusic();
}
void SimpleAudioEngine::stopBackgroundMusic(bool) {
    backend_->stopMusic();
}
bool SimpleAudioEngine::isBackgroundMusicPlaying() const {
    return backend_->isMusicPlaying();
}

void SimpleAudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->setMusicVolume(musicVolume_);
}

unsigned SimpleAudioEngine::playEffect(const std::string& path, bool loop) {
    const std::string file = resolveSoundPath(path);
    if (file.empty()) return 0;
    const unsigned id = nextEffectId_;
    // The id is used up only once the backend accepts the play, so a failed start leaves no gap:
    // after id 3 and one failure, the next success gets 4.
    if (!backend_->playEffect(id, file, loop, effectsVolume_)) return 0;
    ++nextEffectId_;
    return id;
}

void SimpleAudioEngine::stopEffect(unsigned id) {
    // 0 is what a failed playEffect() returns, and ids from nextEffectId_ upward were not handed
    // out yet. Ids of finished effects do pass through to the backend.
    if (id != 0 && id < nextEffectId_) backend_->stopEffect(id);
}

void SimpleAudioEngine::pauseAllEffects() {
    backend_->pauseAllEffects();
}
void SimpleAudioEngine::resumeAllEffects() {
    backend_->resumeAllEffects();
}
void SimpleAudioEngine::stopAllEffects() {
    backend_->stopAllEffects();
}
void SimpleAudioEngine::preloadEffect(const std::string& path) {
    resolveSoundPath(path);
}

void SimpleAudioEngine::unloadEffect(const std::string& path) {
    // Resolved the same way as for a play, so an effect requested as "hit.mp3" but found as
    // "hit.ogg" is unloaded under the path it was played from.
    const std::string file = resolveSoundPath(path);
    if (!file.empty()) backend_->unloadEffect(file);
}

void SimpleAudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->setEffectsVolume(effectsVolume_);
}

}  // namespace engine
