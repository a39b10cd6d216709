// A window onto a larger container: the content offset is the container's position, everything
// drawn inside is clipped to the view, and no child is offered a touch outside it. With touch on, a
// drag moves the container (along the allowed direction) and the release brings it back within
// bounds. Offsets set by code are taken as they are (a reel scrolls without bounds).
#pragma once

#include <functional>

#include "engine/core/Layer.h"

namespace engine {

class ScrollView : public Layer {
  public:
    enum class Direction { Horizontal, Vertical, Both };
    using ScrollHandler = std::function<void(ScrollView* view)>;
    static constexpr float kAnimationDuration = 0.15f;

    static ScrollView* create();
    // A null container means a new empty layer.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    bool init() override;
    bool init(const Size& viewSize, Node* container);

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return getContentSize(); }
    // Owned as a child.
    Node* getContainer() const { return container_; }
    void setContainer(Node* container);

    void setContentOffset(const Vec2& offset, bool animated = false);
    void setContentOffsetInDuration(const Vec2& offset, float duration);
    Vec2 getContentOffset() const;
    // The bounds a drag settles within: the container's far edge at the view's far edge, and zero.
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const { return Vec2(0, 0); }

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    // Off: a drag stops at the bounds instead of overshooting.
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isBounceable() const { return bounceable_; }
    void setClippingToBounds(bool clipping) { clipping_ = clipping; }
    bool isClippingToBounds() const { return clipping_; }
    bool isDragging() const { return dragging_; }
    // Called after every change of the content offset by a drag or by code.
    void setScrollHandler(ScrollHandler handler) { scrollHandler_ = std::move(handler); }

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    bool drawsChildrenUnclipped() const override { return false; }
    bool acceptsTouchesInside(const Vec2& worldPoint) const override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

  private:
    bool insideView(const Vec2& worldPoint) const;
    Vec2 clampToBounds(const Vec2& offset) const;
    void settle();

    Node* container_ = nullptr;  // owned as a child
    Direction direction_ = Direction::Both;
    bool bounceable_ = true;
    bool clipping_ = true;
    bool dragging_ = false;
    ScrollHandler scrollHandler_;
};

}  // namespace engine
