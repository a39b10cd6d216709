// Shows part of a sprite by a percentage: a bar growing from a midpoint along the axes its change
// rate selects, or a radial sweep clockwise from twelve o'clock around the midpoint.
#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/core/Node.h"
#include "engine/core/PercentageHolder.h"
#include "engine/nodes/Sprite.h"

namespace engine {

class ProgressTimer : public Node, public PercentageHolder {
  public:
    enum class Type { Radial, Bar };

    static ProgressTimer* create(Sprite* sprite);
    using Node::init;
    bool init(Sprite* sprite);

    // The sprite is drawn by the timer, not added as a child; its colour and opacity apply.
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_.get(); }
    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    // 0..100, clamped.
    void setPercentage(float percentage) override;
    float getPercentage() const override { return percentage_; }
    // Normalised: where the bar grows from or the sweep turns around.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    // Bar only: 1 on an axis grows along it, 0 keeps it full. (1, 0) is a horizontal bar.
    void setBarChangeRate(const Vec2& rate) { barChangeRate_ = rate; }
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    // Radial only: sweep anticlockwise.
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    bool isReverseDirection() const { return reverse_; }

    // The shown region as normalised points of the sprite: a rectangle's corners (bar) or a fan
    // around the midpoint (radial); empty at 0 %.
    std::vector<Vec2> shownOutline() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  private:
    std::vector<Vec2> barOutline() const;
    std::vector<Vec2> radialOutline() const;

    RefPtr<Sprite> sprite_;
    Type type_ = Type::Radial;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
    bool reverse_ = false;
};

}  // namespace engine
