/*
 * Turns a list of frame numbers into one endlessly repeated sequence of an optional wait, the
 * frames and another optional wait; upTo builds plain ascending lists for it.
 */
#include "dialogs/FrameLoop.h"

#include "engine/actions/Actions.h"
#include "engine/nodes/Animate.h"
#include "engine/nodes/Animation.h"
#include "engine/render/SpriteFrameCache.h"

namespace frame_loop {

engine::Action* create(const Pass& pass) {
    engine::Animation* animation = engine::Animation::create();
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (int index : pass.indices) {
        // Frames the cache does not hold are skipped, so a gap shortens the pass instead of
        // failing it.
        if (engine::SpriteFrame* frame =
                cache->getSpriteFrameByName(pass.stem + std::to_string(index) + ".png")) {
            animation->addSpriteFrame(frame);
        }
    }
    animation->setDelayPerUnit(pass.frameSeconds);
    engine::Animate* animate = engine::Animate::create(animation);
    if (!animate) return nullptr;
    std::vector<engine::FiniteTimeAction*> steps;
    // A zero pause adds no step. With 10 frames at 0.1 s, 1.3 s before and 0.2 s after, one round
    // lasts 2.5 s.
    if (pass.before > 0) steps.push_back(engine::DelayTime::create(pass.before));
    steps.push_back(animate);
    if (pass.after > 0) steps.push_back(engine::DelayTime::create(pass.after));
    return engine::RepeatForever::create(engine::Sequence::create(steps));
}

std::vector<int> upTo(int count) {
    std::vector<int> indices;
    for (int i = 0; i < count; ++i) indices.push_back(i);
    return indices;
}

}  // namespace frame_loop
