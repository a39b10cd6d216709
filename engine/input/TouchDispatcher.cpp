#include "engine/input/TouchDispatcher.h"

#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/Node.h"

namespace engine {
namespace {

// Touch targets under `node` in drawing order. Hidden subtrees are skipped, and so are the children
// of a node that does not accept touches at the point.
void collectTargets(Node* node, const Vec2& point, std::vector<RefPtr<Node>>& out) {
    if (!node->isVisible()) return;
    const auto& children = node->getChildren();
    const bool childrenReachable = node->acceptsTouchesInside(point);
    size_t i = 0;
    if (childrenReachable) {
        for (; i < children.size() && children[i]->getZOrder() < 0; ++i)
            collectTargets(children[i], point, out);
    }
    if (node->isRunning() && node->isTouchTarget()) out.emplace_back(node);
    if (!childrenReachable) return;
    for (; i < children.size(); ++i) collectTargets(children[i], point, out);
}

// Keypad-enabled layers under `node` in drawing order.
void collectKeypadLayers(Node* node, std::vector<RefPtr<Layer>>& out) {
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) collectKeypadLayers(children[i], out);
    auto* layer = dynamic_cast<Layer*>(node);
    if (layer && layer->isKeypadEnabled() && layer->isRunning()) out.emplace_back(layer);
    for (; i < children.size(); ++i) collectKeypadLayers(children[i], out);
}

}  // namespace

TouchDispatcher::TouchDispatcher() = default;
TouchDispatcher::~TouchDispatcher() = default;

void TouchDispatcher::reset() {
    claims_.clear();
}

void TouchDispatcher::touchBegan(Node* root, int id, const Vec2& worldPoint) {
    // A begin for a touch id still held means its end was lost: cancel the old touch first.
    if (claims_.count(id)) deliver(id, worldPoint, Phase::Cancelled);
    if (!root) return;
    std::vector<RefPtr<Node>> targets;
    collectTargets(root, worldPoint, targets);
    RefPtr<Touch> touch(Touch::create(id, worldPoint));
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        Node* target = it->get();
        // An earlier handler may have hidden, disabled or removed it.
        if (!target->isRunning() || !target->isTouchTarget()) continue;
        if (target->onTouchBegan(touch.get())) {
            claims_[id] = Claim{*it, touch};
            return;
        }
    }
}

void TouchDispatcher::touchMoved(int id, const Vec2& worldPoint) {
    deliver(id, worldPoint, Phase::Moved);
}
void TouchDispatcher::touchEnded(int id, const Vec2& worldPoint) {
    deliver(id, worldPoint, Phase::Ended);
}
void TouchDispatcher::touchCancelled(int id, const Vec2& worldPoint) {
    deliver(id, worldPoint, Phase::Cancelled);
}

void TouchDispatcher::deliver(int id, const Vec2& worldPoint, Phase phase) {
    auto it = claims_.find(id);
    if (it == claims_.end()) return;
    Claim claim = it->second;
    if (phase != Phase::Moved) claims_.erase(it);
    // An owner that left the tree meanwhile gets nothing more.
    if (!claim.owner->isRunning()) {
        claims_.erase(id);
        return;
    }
    claim.touch->moveTo(worldPoint);
    switch (phase) {
        case Phase::Moved:
            claim.owner->onTouchMoved(claim.touch.get());
            break;
        case Phase::Ended:
            claim.owner->onTouchEnded(claim.touch.get());
            break;
        case Phase::Cancelled:
            claim.owner->onTouchCancelled(claim.touch.get());
            break;
    }
}

void TouchDispatcher::cancelAll() {
    std::vector<int> ids;
    for (const auto& entry : claims_) ids.push_back(entry.first);
    for (int id : ids) {
        auto it = claims_.find(id);
        if (it != claims_.end()) deliver(id, it->second.touch->getLocation(), Phase::Cancelled);
    }
}

Node* TouchDispatcher::ownerOf(int id) const {
    auto it = claims_.find(id);
    return it == claims_.end() ? nullptr : it->second.owner.get();
}

void TouchDispatcher::keyBack(Node* root) {
    if (!root) return;
    std::vector<RefPtr<Layer>> layers;
    collectKeypadLayers(root, layers);
    // Front to back; every layer hears it.
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        if ((*it)->isRunning() && (*it)->isKeypadEnabled()) (*it)->keyBackClicked();
    }
}

}  // namespace engine
