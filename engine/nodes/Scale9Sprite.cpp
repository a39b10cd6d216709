/*
 * Draws a picture as a grid of three by three patches. Initialisation by file or by name ends in
 * initWithSpriteFrame, which stores the insets and the frame; the node's content size doubles as
 * the preferred size. On each draw, spansFor cuts both axes into three spans, once in picture
 * pixels and once in node space, and the patches that have an area go into one batch. Nothing is
 * cached between draws, so new insets or a new size take effect at the next one.
 */
#include "engine/nodes/Scale9Sprite.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/nodes/Creation.h"
#include "engine/nodes/QuadBatch.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// Three spans along one axis: source [0, a, b, total] in the picture, target [0, a', b', size].
struct Spans {
    float source[4];
    float target[4];
};

// For a picture 90 long with a cap of 30 starting at 30, a size of 200 gives the target 0, 30,
// 170, 200: the borders stay 30 and the middle takes the rest. A size of 30 is less than both
// borders together, so each is halved and the target becomes 0, 15, 15, 30 with an empty middle.
Spans spansFor(float total, float capStart, float capLength, float size) {
    // An empty cap, or one reaching outside the picture, falls back to the middle third. The axes
    // are checked separately, so one can fall back while the other keeps its inset.
    if (capLength <= 0 || capStart < 0 || capStart + capLength > total) {
        capStart = total / 3;
        capLength = total / 3;
    }
    float low = capStart;
    float high = total - capStart - capLength;
    const float borders = low + high;
    if (borders > size && borders > 0) {
        low *= size / borders;
        high *= size / borders;
    }
    // The source cuts use the unscaled cap, so a shrunken border still shows its whole part of the
    // picture, only smaller.
    return Spans{{0, capStart, capStart + capLength, total}, {0, low, size - high, size}};
}

}  // namespace

Scale9Sprite* Scale9Sprite::create() {
    return createRef<Scale9Sprite>();
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& capInsets) {
    return createInitialised<Scale9Sprite>([&](Scale9Sprite& s) { return s.initWithFile(file, capInsets); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    return createInitialised<Scale9Sprite>(
        [&](Scale9Sprite& s) { return s.initWithSpriteFrame(frame, capInsets); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    return createInitialised<Scale9Sprite>(
        [&](Scale9Sprite& s) { return s.initWithSpriteFrameName(name, capInsets); });
}

bool Scale9Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Scale9Sprite::initWithFile(const std::string& file, const Rect& capInsets) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return false;
    return initWithSpriteFrame(SpriteFrame::createWithTexture(texture, texture->getPixelRect()), capInsets);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame || !init()) return false;
    capInsets_ = capInsets;
    setSpriteFrame(frame);
    return true;
}

bool Scale9Sprite::initWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        log("Scale9Sprite: no sprite frame \"%s\"", name.c_str());
        return false;
    }
    return initWithSpriteFrame(frame, capInsets);
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame_.reset(frame);
    // This overwrites any preferred size set earlier; a caller that swaps the picture has to set
    // its size again afterwards.
    setContentSize(frame->getRect().size);
}

Size Scale9Sprite::getOriginalSize() const {
    return frame_ ? frame_->getRect().size : Size();
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const uint8_t opacity = getDisplayedOpacity();
    const Size& size = getContentSize();
    if (!frame_ || opacity == 0 || size.width <= 0 || size.height <= 0) return;
    const Size picture = frame_->getRect().size;
    // Columns left to right; rows bottom to top in node space, so the caps' top inset is the last row.
    const Spans cols = spansFor(picture.width, capInsets_.origin.x, capInsets_.size.width, size.width);
    // The insets count from the top, the rows from the bottom. In a picture 90 high, an inset at y
    // 20 with height 40 ends at 60, so the bottom border is 30 and the top one 20.
    const Spans rows =
        spansFor(picture.height, picture.height - capInsets_.getMaxY(), capInsets_.size.height, size.height);
    Vec2 corner[4];
    frame_->getCornerUVs(corner);
    // Maps fractions of the picture to texture coordinates by walking from the bottom left corner
    // along the bottom and left edges, so it also works for a frame whose edges run along other
    // texture axes.
    auto uvAt = [&](float u, float v) {
        return corner[0] + (corner[1] - corner[0]) * u + (corner[2] - corner[0]) * v;
    };
    const Color4B color(getDisplayedColor(), opacity);
    QuadBatch batch;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            const Rect target(cols.target[c], rows.target[r], cols.target[c + 1] - cols.target[c],
                              rows.target[r + 1] - rows.target[r]);
            // Shrunken borders leave the middle span without length; such patches would add
            // triangles with no area.
            if (target.size.width <= 0 || target.size.height <= 0) continue;
            const float u0 = cols.source[c] / picture.width, u1 = cols.source[c + 1] / picture.width;
            const float v0 = rows.source[r] / picture.height, v1 = rows.source[r + 1] / picture.height;
            const Vec2 uv[4] = {uvAt(u0, v0), uvAt(u1, v0), uvAt(u0, v1), uvAt(u1, v1)};
            batch.addRect(nodeToWorld, target, uv, color);
        }
    }
    const Texture2D* texture = frame_->getTexture();
    batch.draw(renderer, texture, blendModeFor(kBlendAlpha, texture->hasAlpha(), opacity));
}

}  // namespace engine
