/*
 * Maps the action's progress, 0 to 1 over all loops, to a frame of the animation and shows it on
 * the target sprite. Starting remembers the sprite's own frame and forgets the last shown index;
 * updates touch the sprite only when the index changes; stopping puts the remembered frame back if
 * the animation asks for it, then lets go of the sprite.
 */
#include "engine/nodes/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/Sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    return createRef<Animate>(animation);
}

bool Animate::init(Animation* animation) {
    if (!animation || animation->getFrames().empty()) return false;
    animation_.reset(animation);
    const unsigned loops = std::max(1u, animation->getLoops());
    return initWithDuration(animation->getDuration() * static_cast<float>(loops));
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    originalFrame_.reset(sprite_ ? sprite_->getSpriteFrame() : nullptr);
    shownIndex_ = -1;
}

void Animate::update(float t) {
    if (!sprite_) return;
    const auto& frames = animation_->getFrames();
    const size_t count = frames.size();
    const unsigned loops = std::max(1u, animation_->getLoops());
    // Frame boundaries are compared with a little slack so that exact multiples of the delay
    // (sixty 1/60 s steps) land on the frame that starts there.
    const double position = static_cast<double>(t) * loops * static_cast<double>(count) + 1e-4;
    size_t index = static_cast<size_t>(std::floor(position)) % count;
    // With 4 frames and 2 loops, t = 0.625 gives position 5 and so frame 1. At t = 1 the position
    // is 8, which would wrap to frame 0, so the end is pinned to the last frame.
    if (t >= 1) index = count - 1;
    if (static_cast<int>(index) == shownIndex_) return;
    shownIndex_ = static_cast<int>(index);
    sprite_->setSpriteFrame(frames[index].get());
}

void Animate::stop() {
    if (sprite_ && animation_->getRestoreOriginalFrame() && originalFrame_)
        sprite_->setSpriteFrame(originalFrame_.get());
    sprite_ = nullptr;
    originalFrame_.reset(nullptr);
    ActionInterval::stop();
}

}  // namespace engine
