// The node tree: drawing order, tags, removal with and without cleanup, and the life-cycle calls.
#include <gtest/gtest.h>

#include "Probes.h"
#include "engine/actions/Actions.h"
#include "engine/core/Renderer.h"
#include "engine/testing/EngineTest.h"

using engine::Node;
using probes::JournaledNode;
using probes::JournaledScene;

namespace {

// Checks how a tree of nodes orders its children, draws them, and passes enter, exit and clean-up
// calls down. Order is read through tags or through the names that DrawProbe records, and
// life-cycle calls through the journal. Nodes enter only when they are attached to a running
// scene, so such tests call runScene first. Where a node is examined after its removal, the test
// takes its own reference, since the tree gives up its own.
class NodeTreeTest : public engine::testing::EngineTest {
  protected:
    std::vector<std::string> journal;
};

// Records its name when drawn.
class DrawProbe : public Node {
  public:
    // The list is only pointed to, so it has to be there as long as the node may be drawn.
    static DrawProbe* create(std::string name, std::vector<std::string>* out) {
        auto* node = engine::createRef<DrawProbe>();
        node->name = std::move(name);
        node->out = out;
        return node;
    }
    void draw(engine::Renderer&, const engine::AffineTransform&) override { out->push_back(name); }
    std::string name;
    std::vector<std::string>* out = nullptr;
};

// Reads the children as the parent stores them, without sorting, so it shows whether that list
// itself is in order.
std::vector<int> tagsOf(const Node* parent) {
    std::vector<int> tags;
    for (const Node* child : parent->getChildren()) tags.push_back(child->getTag());
    return tags;
}

TEST_F(NodeTreeTest, ChildrenAreOrderedByZThenByArrival) {
    auto* parent = Node::create();
    parent->addChild(Node::create(), 1, 10);
    parent->addChild(Node::create(), -1, 11);
    parent->addChild(Node::create(), 1, 12);
    parent->addChild(Node::create(), 0, 13);
    parent->addChild(Node::create(), -1, 14);
    // Groups by z: -1 holds 11 and 14, 0 holds 13, 1 holds 10 and 12, each group in the order of
    // adding.
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{11, 14, 13, 10, 12}));
}

TEST_F(NodeTreeTest, ReorderMovesAChildBehindItsNewEquals) {
    auto* parent = Node::create();
    for (int tag = 1; tag <= 3; ++tag) parent->addChild(Node::create(), 0, tag);
    // The value does not change, yet the call still moves the child behind the others with the
    // same z. Callers can use this to bring a node to the front of its group.
    parent->getChildByTag(1)->setZOrder(0);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{2, 3, 1}));
    parent->getChildByTag(3)->setZOrder(-5);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(parent->getChildByTag(3)->getZOrder(), -5);
}

TEST_F(NodeTreeTest, VisitDrawsNegativeChildrenThenSelfThenTheRest) {
    std::vector<std::string> drawn;
    auto* root = DrawProbe::create("root", &drawn);
    root->addChild(DrawProbe::create("front", &drawn), 2);
    root->addChild(DrawProbe::create("back", &drawn), -1);
    auto* middle = DrawProbe::create("middle", &drawn);
    root->addChild(middle, 0);
    middle->addChild(DrawProbe::create("middle.child", &drawn));
    auto* hidden = DrawProbe::create("hidden", &drawn);
    // An invisible node drops out of the visit together with its subtree, so neither "hidden" nor
    // "hidden.child" is expected.
    hidden->setVisible(false);
    hidden->addChild(DrawProbe::create("hidden.child", &drawn));
    root->addChild(hidden, 1);
    engine::NullRenderer renderer;
    // visit is called directly with an identity transform, so no scene or director takes part in
    // the drawing.
    root->visit(renderer, engine::AffineTransform::identity());
    EXPECT_EQ(drawn, (std::vector<std::string>{"back", "root", "middle", "middle.child", "front"}));
}

TEST_F(NodeTreeTest, AddingAChildToARunningParentEntersIt) {
    auto* sceneNode = JournaledScene::create("scene", &journal);
    runScene(sceneNode);
    journal.clear();
    auto* child = JournaledNode::create("child", &journal);
    child->addChild(JournaledNode::create("grandchild", &journal));
    sceneNode->addChild(child);
    EXPECT_TRUE(child->isRunning());
    // Two passes over the subtree: onEnter reaches the grandchild before the child gets
    // onEnterTransitionDidFinish. Within a pass the parent comes before its children.
    EXPECT_EQ(journal, (std::vector<std::string>{"child.onEnter", "grandchild.onEnter",
                                                 "child.onEnterTransitionDidFinish",
                                                 "grandchild.onEnterTransitionDidFinish"}));
}

TEST_F(NodeTreeTest, AChildAddedOffTreeDoesNotRunUntilItsParentEnters) {
    auto* parent = Node::create();
    auto* child = JournaledNode::create("child", &journal);
    parent->addChild(child);
    EXPECT_FALSE(child->isRunning());
    EXPECT_TRUE(journal.empty());
    runScene(engine::Scene::create());
    scene()->addChild(parent);
    EXPECT_TRUE(child->isRunning());
}

TEST_F(NodeTreeTest, RemovalExitsThenCleansUpThenDetaches) {
    runScene(engine::Scene::create());
    auto* child = JournaledNode::create("child", &journal);
    scene()->addChild(child, 0, 7);
    journal.clear();
    // The checks below read the child after the scene has released it.
    child->retain();
    scene()->removeChildByTag(7);
    // No cleanup argument was given, so removing by tag cleans up by default.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"child.onExitTransitionDidStart", "child.onExit", "child.cleanup"}));
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(scene()->getChildByTag(7), nullptr);
    child->release();
}

TEST_F(NodeTreeTest, CleanupStopsActionsAndTimersOfTheWholeSubtree) {
    runScene(engine::Scene::create());
    auto* parent = Node::create();
    auto* child = Node::create();
    parent->addChild(child);
    scene()->addChild(parent);
    int ticks = 0;
    child->schedule("tick", [&](float) { ++ticks; });
    child->runAction(engine::MoveBy::create(1, engine::Vec2(100, 0)));
    step();
    ASSERT_EQ(ticks, 1);
    parent->retain();
    parent->removeFromParentAndCleanup(true);
    // The child was not removed itself; the clean-up came down from its parent.
    EXPECT_EQ(child->numberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled("tick"));
    // Cleaned-up timers are gone for good: entering the tree again brings none of them back.
    scene()->addChild(parent);
    step(5);
    EXPECT_EQ(ticks, 1);
    parent->release();
}

TEST_F(NodeTreeTest, RemovalWithoutCleanupPausesAndAReturnResumes) {
    runScene(engine::Scene::create());
    auto* node = Node::create();
    node->retain();
    scene()->addChild(node);
    int ticks = 0;
    node->schedule("tick", [&](float) { ++ticks; });
    node->runAction(engine::MoveBy::create(1, engine::Vec2(60, 0)));
    step(10);
    // Without cleanup the timer and the action stay with the node and are only paused. The ten
    // frames outside the tree add nothing, so 10 + 50 gives 60 ticks and 60 points.
    node->removeFromParent(false);
    step(10);
    EXPECT_EQ(ticks, 10);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
    scene()->addChild(node);
    step(50);
    EXPECT_EQ(ticks, 60);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
    node->release();
}

// Removes a sibling from the tree while it exits.
class SiblingRemover : public Node {
  public:
    Node* victim = nullptr;
    void onExit() override {
        // Changes the parent's child list while the parent may be walking it to pass on its own
        // exit.
        if (victim) victim->removeFromParent();
        Node::onExit();
    }
};

TEST_F(NodeTreeTest, AnExitCallbackMayRemoveASibling) {
    runScene(engine::Scene::create());
    auto* parent = Node::create();
    auto* remover = engine::createRef<SiblingRemover>();
    auto* victim = JournaledNode::create("victim", &journal);
    // Both have the same z, so the remover stands before its victim in the list and the victim is
    // still to come.
    parent->addChild(remover);
    parent->addChild(victim);
    remover->victim = victim;
    scene()->addChild(parent);
    journal.clear();
    parent->removeFromParent();
    step();
    // The victim exits through its own removal, and the parent's walk must not make it exit a
    // second time.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "victim.onExit"), 1) << "exactly one exit";
}

TEST_F(NodeTreeTest, RemoveAllChildrenEmptiesAndReleases) {
    engine::RefPtr<Node> parent(Node::create());
    bool firstDead = false, secondDead = false;
    parent->addChild(probes::MortalNode::create(&firstDead));
    parent->addChild(probes::MortalNode::create(&secondDead));
    // Drains the pool's references, which leaves the parent as the only owner. removeAllChildren
    // then destroys the children at once, with no further frame.
    step();
    ASSERT_FALSE(firstDead || secondDead) << "the parent retains them";
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_TRUE(firstDead && secondDead);
}

TEST_F(NodeTreeTest, AddingANodeThatHasAParentIsRefusedAndLogged) {
    auto* a = Node::create();
    auto* b = Node::create();
    auto* child = Node::create();
    a->addChild(child);
    b->addChild(child);
    EXPECT_EQ(child->getParent(), a);
    EXPECT_EQ(b->getChildrenCount(), 0u);
    EXPECT_TRUE(logContains("Assert failed"));
    // A null child and a node added to itself are refused as well, so the count stays at 1.
    b->addChild(nullptr);
    a->addChild(a);
    EXPECT_EQ(a->getChildrenCount(), 1u);
}

}  // namespace
