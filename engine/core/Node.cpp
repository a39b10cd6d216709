// Sections: creation and destruction; tree; geometry; appearance; life cycle; actions and timers;
// drawing and input hooks.
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Renderer.h"
#include "engine/core/Scheduler.h"
#include "engine/input/Touch.h"

namespace engine {
namespace {

// One counter serves all nodes and starts at 1, so a higher number means a later insertion,
// whatever the parent.
uint64_t nextOrderOfArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

Scheduler& scheduler() {
    return *Director::getInstance()->getScheduler();
}
ActionManager& actionManager() {
    return *Director::getInstance()->getActionManager();
}

uint8_t mulByte(uint8_t a, uint8_t b) {
    // 255 acts as the factor one: 200 with 255 stays 200, while 128 with 128 gives 16384 / 255 =
    // 64, rounded down. The product is computed as int and does not overflow.
    return static_cast<uint8_t>(a * b / 255);
}

}  // namespace

// --- creation and destruction ----------------------------------------------------------------------

Node* Node::create() {
    return createRef<Node>();
}

Node::Node() = default;

bool Node::init() {
    return true;
}

Node::~Node() {
    for (Node* child : children_) {
        // A child retained elsewhere outlives this node, so its parent pointer is cleared before
        // the release.
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    // Actions and timers are filed under this node's address, and the update callback captures it,
    // so none may remain once the node is gone.
    actionManager().removeAllActionsFromTarget(this);
    scheduler().unscheduleAllForTarget(this);
}

// --- tree ------------------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    // Keeps the order and tag the child already carries.
    if (child) addChild(child, child->zOrder_, child->tag_);
}

void Node::addChild(Node* child, int zOrder) {
    if (child) addChild(child, zOrder, child->tag_);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child || child == this) {
        log("Assert failed: %s", "addChild needs a child other than the node itself");
        return;
    }
    // A child has one parent at a time. To move it, remove it from the old parent first; here the
    // call is refused and nothing changes.
    if (child->parent_) {
        log("Assert failed: %s", "addChild of a node that already has a parent");
        return;
    }
    child->retain();
    child->tag_ = tag;
    insertChild(child, zOrder);
    child->parent_ = this;
    // The child takes on the inherited opacity and colour before it enters, so its onEnter sees
    // the final values. 255 and white leave its own values as they are.
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::WHITE);
    // A child added to a running node enters right away; one added earlier waits for the parent's
    // onEnter.
    if (running_) {
        child->onEnter();
        // onEnter may have taken the child away again. If the parent's own transition is still
        // going on, the child gets this call later, along with its siblings.
        if (transitionFinished_ && child->parent_ == this) child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int zOrder) {
    child->zOrder_ = zOrder;
    child->orderOfArrival_ = nextOrderOfArrival();
    // Keeps the list sorted by z order, with equals in order of arrival: adding z 0 to children
    // with z 0, 0, 1 puts the new one at index 2. visit relies on this order.
    auto at = std::upper_bound(children_.begin(), children_.end(), zOrder,
                               [](int z, const Node* n) { return z < n->zOrder_; });
    children_.insert(at, child);
}

// Searches direct children alone, in drawing order, so with duplicate tags the lowest one drawn is
// returned.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child && child->parent_ == this) detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) detachChild(child, cleanup);
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

// Takes the last child anew each round instead of iterating, because exit and cleanup callbacks
// may change the list.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!children_.empty()) detachChild(children_.back(), cleanup);
}

void Node::removeFromParent(bool cleanup) {
    removeFromParentAndCleanup(cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

// The child exits and is cleaned up while still attached, so its callbacks can reach the parent.
// Afterwards it leaves the list, loses its inherited opacity and colour, and is released last,
// since that release may destroy it.
void Node::detachChild(Node* child, bool cleanup) {
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // A callback above may already have detached it.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    child->parent_ = nullptr;
    child->updateDisplayedOpacity(255);
    child->updateDisplayedColor(Color3B::WHITE);
    child->release();
}

void Node::reorderChild(Node* child, int zOrder) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // The child stays retained and gets no exit or enter calls. Its fresh arrival number puts it
    // last among equals, even when the z order is unchanged.
    children_.erase(it);
    insertChild(child, zOrder);
}

void Node::setZOrder(int zOrder) {
    if (parent_) {
        // An attached node has to be moved within the parent's list; changing the number alone
        // would break the sorting.
        parent_->reorderChild(this, zOrder);
    } else {
        zOrder_ = zOrder;
    }
}

void Node::forEachChildSnapshot(const std::function<void(Node*)>& fn) {
    std::vector<Node*> snapshot(children_);
    // All are retained before the first call, because a callback for one child may remove another
    // that is still to come.
    for (Node* child : snapshot) child->retain();
    for (Node* child : snapshot) fn(child);
    for (Node* child : snapshot) child->release();
}

// --- geometry --------------------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    position_ = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchor_ = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
    // The anchor is a fraction of the size: (0.5, 0.5) of 960 x 640 is the point (480, 320).
    return Vec2(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
}

void Node::ignoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    markTransformDirty();
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    markTransformDirty();
}

void Node::setScaleX(float scaleX) {
    setScale(scaleX, scaleY_);
}
void Node::setScaleY(float scaleY) {
    setScale(scaleX_, scaleY);
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}

// The matrix is cached and rebuilt at the first read after a setter marks it dirty. Any new setter
// that affects geometry must mark it too, or the old matrix stays in use.
const AffineTransform& Node::getNodeToParentTransform() const {
    if (!transformDirty_) return nodeToParent_;
    const Vec2 pivot = getAnchorPointInPoints();
    // The origin is where the anchor point ends up in the parent. When the anchor is ignored, the
    // position means the unturned, unscaled bottom-left corner, so the pivot is added.
    const Vec2 origin = ignoreAnchor_ ? position_ + pivot : position_;
    float cs = 1, sn = 0;
    if (rotation_ != 0) {
        // Positive degrees turn clockwise with y up, hence the minus sign: 90 gives cs 0 and sn
        // -1, so the node's x axis points down.
        const float radians = -rotation_ * static_cast<float>(M_PI) / 180.0f;
        cs = std::cos(radians);
        sn = std::sin(radians);
    }
    AffineTransform& t = nodeToParent_;
    t.a = cs * scaleX_;
    t.b = sn * scaleX_;
    t.c = -sn * scaleY_;
    t.d = cs * scaleY_;
    // Chosen so that the pivot lands on the origin. With pivot x 50, scale 2 and origin x 100, tx
    // is 100 - 2 * 50 = 0, and the pivot maps to 2 * 50 + 0 = 100.
    t.tx = origin.x - (t.a * pivot.x + t.c * pivot.y);
    t.ty = origin.y - (t.b * pivot.x + t.d * pivot.y);
    transformDirty_ = false;
    return nodeToParent_;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Works outwards from the node: its own transform applies first, then each ancestor's up to
    // the root.
    for (const Node* p = parent_; p; p = p->parent_) t = t.concat(p->getNodeToParentTransform());
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

Rect Node::boundingBox() const {
    // The result is in the parent's coordinates and takes in this node's own size, not its
    // children.
    return getNodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- appearance ------------------------------------------------------------------------------------

void Node::setOpacity(uint8_t opacity) {
    opacity_ = opacity;
    const bool inherit = parent_ && parent_->cascadeOpacity_;
    updateDisplayedOpacity(inherit ? parent_->displayedOpacity_ : 255);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // Computed from the node's own opacity each time, so repeated updates do not compound the
    // rounding, and the original returns when the parent is opaque again.
    displayedOpacity_ = mulByte(opacity_, parentOpacity);
    // Without cascading, the children do not depend on this value, so the walk ends here.
    if (!cascadeOpacity_) return;
    for (Node* child : children_) child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    cascadeOpacity_ = enabled;
    // Switching off hands the children 255, which brings back their own opacity at once.
    for (Node* child : children_) child->updateDisplayedOpacity(enabled ? displayedOpacity_ : 255);
}

void Node::setColor(const Color3B& color) {
    color_ = color;
    const bool inherit = parent_ && parent_->cascadeColor_;
    updateDisplayedColor(inherit ? parent_->displayedColor_ : Color3B::WHITE);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    displayedColor_ = Color3B(mulByte(color_.r, parentColor.r), mulByte(color_.g, parentColor.g),
                              mulByte(color_.b, parentColor.b));
    if (!cascadeColor_) return;
    for (Node* child : children_) child->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeColorEnabled(bool enabled) {
    cascadeColor_ = enabled;
    for (Node* child : children_) child->updateDisplayedColor(enabled ? displayedColor_ : Color3B::WHITE);
}

// --- life cycle ------------------------------------------------------------------------------------
// Children are walked over a retained snapshot and re-checked, because any callback may add, remove
// or re-parent nodes.

void Node::onEnter() {
    transitionFinished_ = false;
    // Set before the children are visited, so a child added by one of their callbacks enters at
    // once through addChild.
    running_ = true;
    resumeSchedulerAndActions();
    forEachChildSnapshot([this](Node* child) {
        // A child in the snapshot may already be running if an earlier callback removed it and
        // added it back; it must not enter twice.
        if (child->parent_ == this && !child->running_) child->onEnter();
    });
}

void Node::onEnterTransitionDidFinish() {
    transitionFinished_ = true;
    forEachChildSnapshot([this](Node* child) {
        if (child->parent_ == this && child->running_) child->onEnterTransitionDidFinish();
    });
}

void Node::onExitTransitionDidStart() {
    forEachChildSnapshot([this](Node* child) {
        if (child->parent_ == this && child->running_) child->onExitTransitionDidStart();
    });
}

void Node::onExit() {
    forEachChildSnapshot([this](Node* child) {
        if (child->parent_ == this && child->running_) child->onExit();
    });
    // Children exit first, while this node still counts as running.
    running_ = false;
    transitionFinished_ = false;
    // Timers and actions are paused here, not dropped, so a later onEnter picks them up where they
    // stopped; cleanup is what removes them.
    pauseSchedulerAndActions();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    forEachChildSnapshot([this](Node* child) {
        // Reaches the whole subtree whether or not the children are running, unlike the enter and
        // exit walks.
        if (child->parent_ == this) child->cleanup();
    });
}

// --- actions and timers ----------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        log("Assert failed: %s", "runAction with a null action");
        return nullptr;
    }
    // On a node that is not running the action starts out paused, and onEnter resumes it. Timers
    // scheduled below follow the same rule.
    actionManager().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    actionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    // An action that is running on another node is left alone.
    if (action && action->getTarget() == this) actionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    actionManager().removeActionByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    return actionManager().getActionByTag(tag, this);
}
size_t Node::numberOfRunningActions() const {
    return actionManager().numberOfRunningActionsInTarget(this);
}

void Node::schedule(const std::string& key, TimerCallback fn, float interval, unsigned repeat, float delay) {
    scheduler().schedule(this, key, std::move(fn), interval, repeat, delay, !running_);
}

void Node::scheduleOnce(const std::string& key, TimerCallback fn, float delay) {
    scheduler().scheduleOnce(this, key, std::move(fn), delay, !running_);
}

void Node::unschedule(const std::string& key) {
    scheduler().unschedule(this, key);
}
bool Node::isScheduled(const std::string& key) const {
    return scheduler().isScheduled(this, key);
}

void Node::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority) {
    scheduler().scheduleUpdate(
        this, priority, [this](float dt) { update(dt); }, !running_);
}

void Node::unscheduleUpdate() {
    scheduler().unscheduleUpdate(this);
}
void Node::update(float) {}
void Node::unscheduleAllSelectors() {
    scheduler().unscheduleAllForTarget(this);
}

void Node::pauseSchedulerAndActions() {
    scheduler().pauseTarget(this);
    actionManager().pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    scheduler().resumeTarget(this);
    actionManager().resumeTarget(this);
}

// --- drawing and input hooks -----------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!visible_) return;
    const AffineTransform world = getNodeToParentTransform().concat(parentToWorld);
    // Whatever would be drawn before a child that paints over the whole screen is not drawn.
    const size_t cover = coveringChild(renderer.getScreenArea(), world);
    // A cover with z order 0 or more is drawn after this node and hides it as well; one with a
    // negative z order lies behind the node, which must still be drawn.
    const bool selfCovered = cover != kNoChild && children_[cover]->zOrder_ >= 0;
    // Drawing starts at the cover. With z orders -1, 0, 1 and a covering child at index 1, the
    // first loop stops at once, this node's draw is skipped, and children 1 and 2 are drawn.
    size_t i = cover == kNoChild ? 0 : cover;
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->visit(renderer, world);
    if (!selfCovered) draw(renderer, world);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, world);
}

size_t Node::coveringChild(const Rect& screen, const AffineTransform& world) const {
    // A renderer that reports no screen area gets everything drawn.
    if (screen.size.width <= 0 || screen.size.height <= 0) return kNoChild;
    // Searched from the top down, so the cover found is the one that lets the most be skipped. The
    // test before the decrement also handles an empty list.
    for (size_t k = children_.size(); k-- > 0;) {
        if (children_[k]->subtreePaintsOver(screen, world, kCoverSearchDepth)) return k;
    }
    return kNoChild;
}

bool Node::subtreePaintsOver(const Rect& screen, const AffineTransform& parentToWorld, int depth) const {
    if (!visible_) return false;
    if (paintsOver(screen, parentToWorld)) return true;
    // The depth limit bounds the search cost per frame. A node that clips its children may show
    // just part of them, so they cannot vouch for the full area.
    if (depth == 0 || children_.empty() || !drawsChildrenUnclipped()) return false;
    const AffineTransform world = getNodeToParentTransform().concat(parentToWorld);
    for (size_t k = children_.size(); k-- > 0;) {
        // One covering descendant is enough, since whatever else this subtree draws lies over or
        // under it.
        if (children_[k]->subtreePaintsOver(screen, world, depth - 1)) return true;
    }
    return false;
}

void Node::draw(Renderer&, const AffineTransform&) {}

bool Node::paintsOver(const Rect&, const AffineTransform&) const {
    return false;
}

bool Node::uprightRectCovers(const AffineTransform& nodeToWorld, const Rect& local, const Rect& worldArea) {
    constexpr float kTurned = 1e-4f;
    // Turned or skewed rectangles are refused outright, even at 90 degrees. A wrong false merely
    // costs some drawing, whereas a wrong true would leave holes in the picture.
    if (std::fabs(nodeToWorld.b) > kTurned || std::fabs(nodeToWorld.c) > kTurned) return false;
    const Rect shown = nodeToWorld.apply(local);
    // Edges that coincide count as covered, so a layer of exactly the screen's size qualifies.
    return shown.getMinX() <= worldArea.getMinX() && shown.getMinY() <= worldArea.getMinY() &&
           shown.getMaxX() >= worldArea.getMaxX() && shown.getMaxY() >= worldArea.getMaxY();
}

bool Node::onTouchBegan(Touch*) {
    // Declines the touch; a subclass that wants it must override this and return true.
    return false;
}
void Node::onTouchMoved(Touch*) {}
void Node::onTouchEnded(Touch*) {}
void Node::onTouchCancelled(Touch*) {}
bool Node::acceptsTouchesInside(const Vec2&) const {
    return true;
}

}  // namespace engine
