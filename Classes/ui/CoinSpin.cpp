/*
 * Gathers the coin frames present in the sprite frame cache into one animation and repeats it
 * without end.
 */
#include "ui/CoinSpin.h"

#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/nodes/Animate.h"
#include "engine/nodes/Animation.h"
#include "engine/render/SpriteFrameCache.h"

namespace coin_spin {

namespace {
constexpr int kFrames = 20;
}

engine::Action* forever(float secondsPerFrame) {
    std::vector<engine::SpriteFrame*> frames;
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (int i = 0; i < kFrames; ++i) {
        if (engine::SpriteFrame* frame =
                cache->getSpriteFrameByName(engine::formatText("coin_anim_%d.png", i)))
            frames.push_back(frame);
    }
    // Frames not found were skipped above, so a partial set turns faster: 18 frames at 0.05 s take
    // 0.9 s instead of 1 s.
    if (frames.empty()) return nullptr;
    engine::Animate* turn =
        engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, secondsPerFrame));
    return turn ? engine::RepeatForever::create(turn) : nullptr;
}

}  // namespace coin_spin
