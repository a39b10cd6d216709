// A nine-slice picture: the corners keep their size, the edges stretch along one axis and the
// centre along both, so the picture fills any preferred size. Borders shrink in proportion when the
// size is smaller than the two of them together.
#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/core/Node.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class Scale9Sprite : public Node {
  public:
    // No picture: draws nothing (a blank button background).
    static Scale9Sprite* create();
    // `capInsets` is the stretchable centre in the picture's pixels (origin top left); an empty
    // rectangle means the middle third each way.
    static Scale9Sprite* create(const std::string& file, const Rect& capInsets = Rect());
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect());

    bool init() override;
    bool initWithFile(const std::string& file, const Rect& capInsets);
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
    bool initWithSpriteFrameName(const std::string& name, const Rect& capInsets);

    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    // The picture's own size.
    Size getOriginalSize() const;
    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }
    void setCapInsets(const Rect& capInsets) { capInsets_ = capInsets; }
    const Rect& getCapInsets() const { return capInsets_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  private:
    RefPtr<SpriteFrame> frame_;
    Rect capInsets_;
};

}  // namespace engine
