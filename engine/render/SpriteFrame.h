// A picture inside a texture: its rectangle, whether the atlas stored it turned, and where the trimmed
// picture sits inside its untrimmed size.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace engine {

class SpriteFrame : public Ref {
  public:
    // The whole rectangle, untrimmed.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    // `rect` is in texture pixels (origin top left) with the picture's own, unturned size; a turned
    // picture occupies rect.height x rect.width in the texture, stored a quarter turn clockwise.
    // `offset` moves the trimmed picture's centre from the centre of `originalSize` (y up).
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize);

    bool init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
              const Size& originalSize);

    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }

    // The trimmed picture inside its original size, in points with the origin bottom left.
    Rect getTrimmedRect() const;
    // Texture coordinates of the picture's corners as shown: bottom left, bottom right, top left,
    // top right.
    void getCornerUVs(Vec2 out[4]) const;
    // False when every pixel the frame shows is fully opaque (such pictures are copied without
    // blending). Looked up once per picture of the texture.
    bool hasAlpha() const;

  private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
    mutable unsigned alphaCheckedVersion_ = 0;  // texture version the cached answer holds for; 0: none
    mutable bool hasAlpha_ = true;
};

}  // namespace engine
