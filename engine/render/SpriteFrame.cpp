/*
 * Describes one picture of an atlas in the two forms drawing needs: its place inside the untrimmed
 * size and the texture coordinates of its corners. Both factories take the same route, the short
 * one filling in an unturned, centred, untrimmed picture, and the later calls work only from the
 * values init stored. The alpha answer is the one thing computed late and remembered.
 */
#include "engine/render/SpriteFrame.h"

namespace engine {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize) {
    return createRef<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize) {
    if (!texture) return false;
    texture_.reset(texture);
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    originalSize_ = originalSize;
    return true;
}

Rect SpriteFrame::getTrimmedRect() const {
    // Centres the trimmed picture, then shifts it: 60 x 40 inside 100 x 80 with offset (5, -10)
    // starts at x = 20 + 5 = 25, y = 20 - 10 = 10.
    const Size& s = rect_.size;
    return {(originalSize_.width - s.width) / 2 + offset_.x,
            (originalSize_.height - s.height) / 2 + offset_.y, s.width, s.height};
}

void SpriteFrame::getCornerUVs(Vec2 out[4]) const {
    if (!rotated_) {
        texture_->getCornerUVs(rect_, out);
        return;
    }
    const float tw = static_cast<float>(texture_->getPixelsWide());
    const float th = static_cast<float>(texture_->getPixelsHigh());
    const float x = rect_.origin.x;
    const float y = rect_.origin.y;
    // Unturned size, so the stored region spans h across and w down: a 30 x 50 picture at (10, 20)
    // covers x 10 to 60 and y 20 to 50.
    const float w = rect_.size.width;
    const float h = rect_.size.height;
    // Stored turned clockwise in an h-wide, w-tall region: the picture's top left is the region's
    // top right, its bottom left the region's top left.
    out[0] = Vec2(x / tw, y / th);
    out[1] = Vec2(x / tw, (y + w) / th);
    out[2] = Vec2((x + h) / tw, y / th);
    out[3] = Vec2((x + h) / tw, (y + w) / th);
}

bool SpriteFrame::hasAlpha() const {
    if (!texture_) return true;
    if (!texture_->hasAlpha()) return false;
    // A changed texture version makes the cached answer stale, so the pixels are scanned again.
    if (alphaCheckedVersion_ != texture_->getVersion()) {
        // A turned picture occupies its height by its width in the texture.
        const Rect stored(rect_.origin, rotated_ ? Size(rect_.size.height, rect_.size.width) : rect_.size);
        hasAlpha_ = texture_->hasAlphaIn(stored);
        alphaCheckedVersion_ = texture_->getVersion();
    }
    return hasAlpha_;
}

}  // namespace engine
