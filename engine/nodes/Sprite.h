// A picture on screen: a whole texture, part of one, or an atlas frame; tint, opacity, flips and
// blending. Every init* re-initialises: the anchor returns to the centre and colour, opacity, flips
// and blending to their defaults; position, children and actions stay.
#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/core/Node.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class Sprite : public Node {
  public:
    // An empty sprite: no picture, size zero.
    static Sprite* create();
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Null (and one logged line) when no loaded atlas has the frame.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    // Stops its actions while it is still a whole sprite: an animation puts its frame back on stop.
    ~Sprite() override;

    bool init() override;
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithFile(const std::string& file, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& name);

    // Changes the picture and its size, nothing else (animations do this).
    void setSpriteFrame(SpriteFrame* frame);
    void setDisplayFrame(SpriteFrame* frame) { setSpriteFrame(frame); }
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    bool isFrameDisplayed(const SpriteFrame* frame) const;
    Texture2D* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }
    // Shows that rectangle of the current texture (pixels, origin top left).
    void setTextureRect(const Rect& rect);

    void setFlipX(bool flip) { flipX_ = flip; }
    void setFlipY(bool flip) { flipY_ = flip; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    bool paintsOver(const Rect& worldArea, const AffineTransform& parentToWorld) const override;

  private:
    bool reset(SpriteFrame* frame);

    RefPtr<SpriteFrame> frame_;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendFunc blend_ = kBlendAlpha;
};

}  // namespace engine
