/*
 * Scrolls by moving a single container child, whose position is the content offset. Touch moves
 * become offsets through setContentOffset, and the end or cancellation of a touch goes through
 * settle, which animates back to the nearest offset within bounds. Direct and animated changes
 * share one action tag, so a new offset always replaces a scroll still running. The clip and the
 * touch tests use the same view rectangle, the node's content size.
 */
#include "engine/nodes/ScrollView.h"

#include <algorithm>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/core/Renderer.h"
#include "engine/input/Touch.h"

namespace engine {
namespace {

// Marks the scroll move, so that stopping it leaves other actions on the container running.
constexpr int kScrollActionTag = 0x5c00;

}  // namespace

ScrollView* ScrollView::create() {
    return createRef<ScrollView>();
}

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    return createRef<ScrollView>(viewSize, container);
}

bool ScrollView::init() {
    return init(Size(200, 200), nullptr);
}

bool ScrollView::init(const Size& viewSize, Node* container) {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    setViewSize(viewSize);
    if (!container) {
        container = Layer::create();
        if (!container) return false;
    }
    setContainer(container);
    return true;
}

void ScrollView::setViewSize(const Size& size) {
    setContentSize(size);
}

void ScrollView::setContainer(Node* container) {
    // Without the second test, setting the current container again would remove the very node
    // about to be added.
    if (!container || container == container_) return;
    if (container_) removeChild(container_, true);
    container_ = container;
    // With the anchor ignored, the position is the container's bottom left corner, which is what
    // the offset bounds assume.
    container_->ignoreAnchorPointForPosition(true);
    container_->setPosition(Vec2(0, 0));
    addChild(container_);
}

Vec2 ScrollView::getContentOffset() const {
    return container_ ? container_->getPosition() : Vec2();
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kAnimationDuration);
        return;
    }
    if (!container_) return;
    // A move still running would overwrite the new position on its next step.
    container_->stopActionByTag(kScrollActionTag);
    container_->setPosition(offset);
    if (scrollHandler_) scrollHandler_(this);
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float duration) {
    if (!container_) return;
    container_->stopActionByTag(kScrollActionTag);
    // The handler is called once, when the move has arrived, not at each step on the way.
    Action* move = Sequence::create(MoveTo::create(duration, offset), CallFunc::create([this] {
                                        if (scrollHandler_) scrollHandler_(this);
                                    }));
    if (!move) return;
    move->setTag(kScrollActionTag);
    container_->runAction(move);
}

Vec2 ScrollView::minContainerOffset() const {
    if (!container_) return Vec2();
    const Size& view = getViewSize();
    const Size& content = container_->getContentSize();
    // A view 200 wide over content 500 wide gives -300. Content 100 wide would give 100, which is
    // cut to 0, so small content rests at zero and the lower bound never exceeds the upper one, as
    // std::clamp requires.
    return Vec2(std::min(0.0f, view.width - content.width * container_->getScaleX()),
                std::min(0.0f, view.height - content.height * container_->getScaleY()));
}

Vec2 ScrollView::clampToBounds(const Vec2& offset) const {
    const Vec2 lo = minContainerOffset();
    const Vec2 hi = maxContainerOffset();
    return Vec2(std::clamp(offset.x, lo.x, hi.x), std::clamp(offset.y, lo.y, hi.y));
}

bool ScrollView::insideView(const Vec2& worldPoint) const {
    const Size& view = getViewSize();
    return Rect(0, 0, view.width, view.height).containsPoint(convertToNodeSpace(worldPoint));
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    if (!clipping_) {
        Layer::visit(renderer, parentToWorld);
        return;
    }
    // Needed for the clip rectangle alone: Layer::visit is still given the parent's transform, not
    // this one.
    const AffineTransform world = getNodeToParentTransform().concat(parentToWorld);
    const Size& view = getViewSize();
    renderer.pushClip(world.apply(Rect(0, 0, view.width, view.height)));
    Layer::visit(renderer, parentToWorld);
    renderer.popClip();
}

bool ScrollView::acceptsTouchesInside(const Vec2& worldPoint) const {
    return !clipping_ || insideView(worldPoint);
}

bool ScrollView::onTouchBegan(Touch* touch) {
    if (!container_ || !isVisible() || !insideView(touch->getLocation())) return false;
    dragging_ = true;
    // The finger takes over from a running scroll, which would otherwise fight the drag.
    container_->stopActionByTag(kScrollActionTag);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (!dragging_) return;
    // Both points are converted before subtracting, so the content keeps up with the finger when
    // the view is scaled: at scale 2, a drag of 10 in the world moves the offset by 5.
    Vec2 delta = convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
    if (direction_ == Direction::Horizontal) delta.y = 0;
    if (direction_ == Direction::Vertical) delta.x = 0;
    Vec2 offset = getContentOffset() + delta;
    if (!bounceable_) offset = clampToBounds(offset);
    setContentOffset(offset);
}

void ScrollView::onTouchEnded(Touch*) {
    settle();
}
void ScrollView::onTouchCancelled(Touch*) {
    settle();
}

void ScrollView::settle() {
    dragging_ = false;
    const Vec2 current = getContentOffset();
    const Vec2 bounded = clampToBounds(current);
    // With bounds from -300 to 0, an offset of 40 glides back to 0, while -120 stays put and
    // starts no action.
    if (bounded != current) setContentOffsetInDuration(bounded, kAnimationDuration);
}

}  // namespace engine
