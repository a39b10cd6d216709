// Node: the element of the scene tree. Every screen object is a Node or derives from one.
//
// Sections: creation; tree (children in drawing order); geometry and transforms; appearance
// (visibility, opacity, colour with optional cascade); life cycle (enter/exit/cleanup); actions;
// timers; drawing hooks; input hooks.
//
// Ownership: a parent retains its children; getParent() is a plain back pointer. Timers and actions
// of a node are paused while it is not running (not in the running scene) and stopped by cleanup().
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Action;
class Renderer;
class Touch;

class Node : public Ref {
  public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    Node();
    virtual bool init();
    ~Node() override;

    // --- tree -------------------------------------------------------------------------------------
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    // Children sorted by z-order, equal z-orders in order of arrival: the order they are drawn in.
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;  // direct children only
    Node* getParent() const { return parent_; }
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    // Cleanup stops the node's actions and timers and those of its subtree; without it they pause
    // until the node enters a running tree again.
    void removeFromParent(bool cleanup = true);
    void removeFromParentAndCleanup(bool cleanup);
    // Moves the child to the end of its new z-order group.
    void reorderChild(Node* child, int zOrder);

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    int getZOrder() const { return zOrder_; }
    void setZOrder(int zOrder);  // reorders within the parent

    // --- geometry ---------------------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    // Normalised: (0, 0) lower left, (1, 1) upper right. The pivot of rotation and scale; it is
    // also the point placed at getPosition() unless ignoreAnchorPointForPosition(true).
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const;
    // When true the lower-left corner sits at getPosition() (scenes and layers do this).
    void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }

    void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX);
    void setScaleY(float scaleY);
    float getScale() const { return scaleX_; }  // the x scale
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // The content rectangle in the parent's space.
    Rect boundingBox() const;
    Rect getBoundingBox() const { return boundingBox(); }

    // --- appearance -------------------------------------------------------------------------------
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    // Own opacity times the displayed opacity of a parent that cascades.
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    // Off by default: a parent's opacity reaches its children only when switched on.
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }

    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    virtual void updateDisplayedColor(const Color3B& parentColor);
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // --- life cycle -------------------------------------------------------------------------------
    // Overrides call the base first (onEnter*) or last (onExit*). The director calls them on the
    // scenes; a parent passes them on to its children.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops this node's actions and timers and those of its whole subtree.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- actions ----------------------------------------------------------------------------------
    // Starts the action on this node; returns it (null in, null out).
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t numberOfRunningActions() const;

    // --- timers -----------------------------------------------------------------------------------
    using TimerCallback = std::function<void(float elapsed)>;
    // A keyed timer: first call after `delay` (or `interval` when delay is 0), then every `interval`
    // seconds (0: every frame), repeat + 1 calls in all. Re-scheduling a key replaces it.
    void schedule(const std::string& key, TimerCallback fn, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(const std::string& key, TimerCallback fn, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Calls update(dt) every frame, lower priorities first.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    void unscheduleAllSelectors();
    // Pause or resume this node's actions and timers (not its children's).
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    static constexpr unsigned kRepeatForever = 0xffffffffu;

  protected:
    // Whether `local`, mapped by an unturned `nodeToWorld`, contains all of `worldArea`.
    static bool uprightRectCovers(const AffineTransform& nodeToWorld, const Rect& local,
                                  const Rect& worldArea);

  public:
    // --- drawing ----------------------------------------------------------------------------------
    // Skips invisible subtrees; draws children with z < 0, then itself, then the other children.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    // Draws this node alone; nodeToWorld maps its content space to world (design) points.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);
    // True when this node's own picture paints every point of `worldArea` opaquely: its parent then
    // skips what would be drawn before it (earlier siblings, the parent itself). Cheap tests first.
    virtual bool paintsOver(const Rect& worldArea, const AffineTransform& parentToWorld) const;
    // False for a node whose visit clips or otherwise changes how its children land on screen: a
    // picture inside it then hides nothing outside it.
    virtual bool drawsChildrenUnclipped() const { return true; }

    // --- input ------------------------------------------------------------------------------------
    // A touch target is asked, front to back, whether it claims a new touch (onTouchBegan returns
    // true); the claimer alone then gets that touch's moves and its end or cancel.
    virtual bool isTouchTarget() const { return false; }
    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);
    // False hides the children of this node from a touch at that world point (a clipping view
    // returns false outside its window).
    virtual bool acceptsTouchesInside(const Vec2& worldPoint) const;

  private:
    static constexpr size_t kNoChild = static_cast<size_t>(-1);
    // How far below a child a picture painting over the screen is looked for (a page, its machine,
    // the machine's layer, its background).
    static constexpr int kCoverSearchDepth = 3;
    // The last child whose subtree paints over all of `screen`, or kNoChild.
    size_t coveringChild(const Rect& screen, const AffineTransform& world) const;
    bool subtreePaintsOver(const Rect& screen, const AffineTransform& parentToWorld, int depth) const;
    void insertChild(Node* child, int zOrder);
    void detachChild(Node* child, bool cleanup);
    void markTransformDirty() { transformDirty_ = true; }
    void forEachChildSnapshot(const std::function<void(Node*)>& fn);

    Node* parent_ = nullptr;  // not owned: the parent owns this node
    std::vector<Node*> children_;
    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    int tag_ = kInvalidTag;
    int zOrder_ = 0;
    uint64_t orderOfArrival_ = 0;
    bool ignoreAnchor_ = false;
    bool visible_ = true;
    bool running_ = false;
    bool transitionFinished_ = false;
    uint8_t opacity_ = 255;
    uint8_t displayedOpacity_ = 255;
    Color3B color_;
    Color3B displayedColor_;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    mutable bool transformDirty_ = true;
    mutable AffineTransform nodeToParent_;
};

}  // namespace engine
