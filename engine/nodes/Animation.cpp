/*
 * Collects frames, a delay and a loop count, from ready frames or from picture files. Null frames
 * are skipped on the way in, so players can dereference each stored frame, and the duration counts
 * only the frames that were kept.
 */
#include "engine/nodes/Animation.h"

#include "engine/render/TextureCache.h"

namespace engine {

Animation* Animation::create() {
    return createRef<Animation>();
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    return createRef<Animation>(frames, delayPerUnit, loops);
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    for (SpriteFrame* frame : frames) addSpriteFrame(frame);
    delayPerUnit_ = delayPerUnit;
    // Zero is stored as given; Animate plays it as one pass.
    loops_ = loops;
    return true;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame) frames_.emplace_back(frame);
}

bool Animation::addSpriteFrameWithFileName(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return false;
    addSpriteFrame(SpriteFrame::createWithTexture(texture, texture->getPixelRect()));
    return true;
}

}  // namespace engine
