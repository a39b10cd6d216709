// Node geometry (anchor, scale, rotation, space conversions, bounding box) and the cascade of
// opacity and colour.
#include <gtest/gtest.h>

#include "engine/core/Layer.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/testing/EngineTest.h"

using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

// Checks the arithmetic that places a node and the values it inherits from its parents. Geometry
// tests build nodes with box() and compare converted points with expectNear; a node without a
// parent has its parent space equal to world space, which keeps the expected numbers simple. The
// cascade tests compare a node's own opacity or colour with the displayed one, which also depends
// on its ancestors.
class NodeGeometryTest : public engine::testing::EngineTest {};

// Rotation and scale go through float arithmetic, so points are compared with a small tolerance.
void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

Node* box(float w, float h, Vec2 anchor, Vec2 position) {
    auto* node = Node::create();
    node->setContentSize(Size(w, h));
    node->setAnchorPoint(anchor);
    node->setPosition(position);
    return node;
}

TEST_F(NodeGeometryTest, TheAnchorPointSitsAtThePosition) {
    Node* node = box(100, 50, Vec2(0.5f, 0.5f), Vec2(200, 100));
    // The anchor lies at half of 100 x 50, which is (50, 25), and lands on the position. The
    // lower-left corner is therefore at (200 - 50, 100 - 25) = (150, 75).
    expectNear(node->convertToWorldSpace(Vec2(50, 25)), Vec2(200, 100));
    expectNear(node->convertToWorldSpace(Vec2(0, 0)), Vec2(150, 75));
    EXPECT_EQ(node->boundingBox(), Rect(150, 75, 100, 50));
}

TEST_F(NodeGeometryTest, IgnoringTheAnchorPlacesTheLowerLeftCorner) {
    Node* node = box(100, 50, Vec2(0.5f, 0.5f), Vec2(200, 100));
    node->ignoreAnchorPointForPosition(true);
    expectNear(node->convertToWorldSpace(Vec2(0, 0)), Vec2(200, 100));
    EXPECT_EQ(node->boundingBox(), Rect(200, 100, 100, 50));
}

TEST_F(NodeGeometryTest, LayersAndScenesCoverTheWindowFromTheOrigin) {
    auto* layer = engine::Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(960, 640));
    EXPECT_EQ(layer->boundingBox(), Rect(0, 0, 960, 640));
    auto* scene = engine::Scene::create();
    EXPECT_EQ(scene->boundingBox(), Rect(0, 0, 960, 640));
}

TEST_F(NodeGeometryTest, RotationIsClockwiseAroundTheAnchor) {
    Node* node = box(100, 100, Vec2(0.5f, 0.5f), Vec2(0, 0));
    // With y pointing up, a positive angle turns clockwise: the point 50 to the right of the
    // anchor ends 50 below it.
    node->setRotation(90);
    // The right-hand middle of the box turns to the bottom.
    expectNear(node->convertToWorldSpace(Vec2(100, 50)), Vec2(0, -50));
    expectNear(node->convertToWorldSpace(Vec2(50, 50)), Vec2(0, 0));
}

TEST_F(NodeGeometryTest, ScaleStretchesAroundTheAnchor) {
    Node* node = box(100, 100, Vec2(0, 0), Vec2(10, 20));
    node->setScale(2, 0.5f);
    // Each axis is scaled and then moved: 100 * 2 + 10 = 210 and 100 * 0.5 + 20 = 70.
    expectNear(node->convertToWorldSpace(Vec2(100, 100)), Vec2(210, 70));
    EXPECT_EQ(node->boundingBox(), Rect(10, 20, 200, 50));
    // With two different factors, getScale reports the one for x.
    EXPECT_FLOAT_EQ(node->getScale(), 2);
}

TEST_F(NodeGeometryTest, NestedSpacesConvertBothWays) {
    Node* outer = box(400, 400, Vec2(0.5f, 0.5f), Vec2(480, 320));
    outer->setRotation(30);
    outer->setScale(1.5f);
    Node* inner = box(50, 50, Vec2(0, 1), Vec2(100, 40));
    inner->setRotation(-75);
    outer->addChild(inner);
    const Vec2 local(12, 34);
    const Vec2 world = inner->convertToWorldSpace(local);
    expectNear(inner->convertToNodeSpace(world), local);
    // The space of the outer node is the parent space of the inner one, so undoing only the outer
    // transform must leave the inner transform applied to the local point.
    expectNear(outer->convertToNodeSpace(world), inner->getNodeToParentTransform().apply(local));
}

TEST_F(NodeGeometryTest, OpacityReachesChildrenOnlyWhenCascading) {
    auto* parent = Node::create();
    auto* child = Node::create();
    child->setOpacity(128);
    parent->addChild(child);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128) << "no cascade by default";
    parent->setCascadeOpacityEnabled(true);
    // 128 * 128 / 255 is about 64.25, stored as 64. Switching the cascade on updates the children
    // at once, without a new setOpacity call.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getOpacity(), 128) << "own opacity unchanged";
    parent->setOpacity(0);
    EXPECT_EQ(child->getDisplayedOpacity(), 0);
    child->removeFromParentAndCleanup(false);
}

TEST_F(NodeGeometryTest, CascadeFollowsTheTreeAsItChanges) {
    auto* grand = Node::create();
    auto* parent = Node::create();
    auto* child = Node::create();
    grand->setCascadeOpacityEnabled(true);
    parent->setCascadeOpacityEnabled(true);
    grand->setOpacity(102);  // 40 %
    grand->addChild(parent);
    parent->addChild(child);
    EXPECT_EQ(child->getDisplayedOpacity(), 102);
    // Keeps the parent, and through it the child, alive after the grandparent lets go.
    parent->retain();
    parent->removeFromParent();
    EXPECT_EQ(child->getDisplayedOpacity(), 255) << "detached: nothing above it fades it";
    parent->release();
}

TEST_F(NodeGeometryTest, ColourCascadesMultiplicatively) {
    auto* parent = Node::create();
    auto* child = Node::create();
    parent->setCascadeColorEnabled(true);
    parent->addChild(child);
    parent->setColor(engine::Color3B(255, 0, 128));
    child->setColor(engine::Color3B(128, 255, 255));
    // Each channel is own * parent / 255: 128 * 255, 255 * 0 and 255 * 128 give 128, 0 and 128.
    EXPECT_EQ(child->getDisplayedColor(), engine::Color3B(128, 0, 128));
    EXPECT_EQ(child->getColor(), engine::Color3B(128, 255, 255));
}

}  // namespace
