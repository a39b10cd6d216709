/*
 * Shows one sprite frame as a single quad. The file, texture and atlas routes all narrow down to
 * initWithSpriteFrame and then reset, which restores the defaults before taking the frame. The
 * content size follows the frame's original size, while draw fills only the trimmed rectangle
 * inside it. Flips are kept as flags and applied at draw time, so the shared frame is never
 * altered.
 */
#include "engine/nodes/Sprite.h"

#include "engine/base/Log.h"
#include "engine/nodes/Creation.h"
#include "engine/nodes/QuadBatch.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {
Sprite* Sprite::create() {
    return createRef<Sprite>();
}

Sprite* Sprite::create(const std::string& file) {
    return createInitialised<Sprite>([&](Sprite& s) { return s.initWithFile(file); });
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    return createInitialised<Sprite>([&](Sprite& s) { return s.initWithFile(file, rect); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return createInitialised<Sprite>([&](Sprite& s) { return s.initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createInitialised<Sprite>([&](Sprite& s) { return s.initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createInitialised<Sprite>([&](Sprite& s) { return s.initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createInitialised<Sprite>([&](Sprite& s) { return s.initWithSpriteFrameName(name); });
}

// A stopping frame animation may put the original frame back: the sprite must still be whole.
Sprite::~Sprite() {
    stopAllActions();
}

bool Sprite::init() {
    // No frame is a valid state here: the sprite gets size zero and draw returns early.
    return reset(nullptr);
}

bool Sprite::initWithFile(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    return texture && initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    return texture && initWithTexture(texture, rect);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    // A null texture must stop here, before its pixel rectangle is asked for.
    return texture && initWithTexture(texture, texture->getPixelRect());
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    return texture && initWithSpriteFrame(SpriteFrame::createWithTexture(texture, rect));
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    return frame && reset(frame);
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        log("Sprite: no sprite frame \"%s\"", name.c_str());
        return false;
    }
    return initWithSpriteFrame(frame);
}

bool Sprite::reset(SpriteFrame* frame) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setColor(Color3B::WHITE);
    setOpacity(255);
    flipX_ = false;
    flipY_ = false;
    blend_ = kBlendAlpha;
    // setSpriteFrame ignores null, so the old picture and its size have to be cleared here for a
    // reset without a frame to leave an empty sprite.
    frame_.reset(nullptr);
    setContentSize(Size());
    if (frame) setSpriteFrame(frame);
    return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame_.reset(frame);
    // The untrimmed size keeps the anchor steady when an animation switches between frames of
    // equal original size but different trimming.
    setContentSize(frame->getOriginalSize());
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    if (!frame || !frame_) return false;
    if (frame == frame_.get()) return true;
    // Separate frame objects count as the same picture when they share the texture and the
    // rectangle, for instance two made by setTextureRect with equal arguments.
    return frame->getTexture() == frame_->getTexture() && frame->getRect() == frame_->getRect();
}

void Sprite::setTextureRect(const Rect& rect) {
    // Builds a new frame instead of changing the current one, which others may hold. The content
    // size changes with it, and a sprite without a picture has no texture to cut from, so nothing
    // happens.
    if (frame_) setSpriteFrame(SpriteFrame::createWithTexture(frame_->getTexture(), rect));
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const uint8_t opacity = getDisplayedOpacity();
    if (!frame_ || opacity == 0) return;
    Rect quad = frame_->getTrimmedRect();
    Vec2 uv[4];
    frame_->getCornerUVs(uv);
    const Size& size = getContentSize();
    // Swapping the left and right texture coordinates mirrors the picture, but the trimmed margins
    // must change sides too. In a sprite 100 wide, a quad from 10 to 70 moves to 30, so the margin
    // of 10 ends up on the right.
    if (flipX_) {
        std::swap(uv[0], uv[1]);
        std::swap(uv[2], uv[3]);
        quad.origin.x = size.width - quad.getMaxX();
    }
    // The same for bottom and top. It works on the already swapped coordinates, so both flips
    // together give a half turn.
    if (flipY_) {
        std::swap(uv[0], uv[2]);
        std::swap(uv[1], uv[3]);
        quad.origin.y = size.height - quad.getMaxY();
    }
    const Texture2D* texture = frame_->getTexture();
    drawQuad(renderer, texture, nodeToWorld, quad, uv, Color4B(getDisplayedColor(), opacity),
             blendModeFor(blend_, frame_->hasAlpha(), opacity));
}

bool Sprite::paintsOver(const Rect& worldArea, const AffineTransform& parentToWorld) const {
    const uint8_t opacity = getDisplayedOpacity();
    // Only a fully opaque picture hides what lies behind it; faded opacity, an alpha channel that
    // needs blending or another blend function rules that out.
    if (!frame_ || opacity != 255 || blendModeFor(blend_, frame_->hasAlpha(), opacity) != BlendMode::Opaque) {
        return false;
    }
    return uprightRectCovers(getNodeToParentTransform().concat(parentToWorld), frame_->getTrimmedRect(),
                             worldArea);
}

}  // namespace engine
