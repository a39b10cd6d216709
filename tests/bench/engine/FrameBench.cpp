// The cost of one frame of a busy tree (2,000 nodes, each running an action) against one frame of
// an empty scene, measured in the same run.
#include <benchmark/benchmark.h>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60;

Scene* freshScene() {
    Director* director = Director::getInstance();
    director->resetForTests();
    auto* scene = Scene::create();
    director->runWithScene(scene);
    return scene;
}

// An action that never ends, so every frame steps all of them.
Action* endlessAction(int i) {
    switch (i % 4) {
        case 0:
            return RepeatForever::create(RotateBy::create(1, 360));
        case 1:
            return RepeatForever::create(
                Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), MoveBy::create(0.5f, Vec2(-10, 0))));
        case 2:
            return RepeatForever::create(Sequence::create(FadeOut::create(0.4f), FadeIn::create(0.4f)));
        default:
            return RepeatForever::create(Sequence::create(EaseSineOut::create(ScaleTo::create(0.3f, 1.2f)),
                                                          ScaleTo::create(0.3f, 1.0f)));
    }
}

void Baseline_Frame(benchmark::State& state) {
    freshScene();
    Director* director = Director::getInstance();
    for (auto _ : state) director->mainLoop(kFrame);
    director->resetForTests();
}

// 2,000 nodes in groups of 20 under 100 containers, so transforms compose through three levels.
void Frame2000NodesWithActions(benchmark::State& state) {
    Scene* scene = freshScene();
    for (int g = 0; g < 100; ++g) {
        auto* group = Node::create();
        group->setPosition(Vec2(static_cast<float>(g % 10) * 96, static_cast<float>(g / 10) * 64));
        scene->addChild(group);
        for (int i = 0; i < 20; ++i) {
            auto* node = Node::create();
            node->setContentSize(Size(32, 32));
            node->setAnchorPoint(Vec2(0.5f, 0.5f));
            node->setPosition(Vec2(static_cast<float>(i) * 4, static_cast<float>(i) * 3));
            group->addChild(node, i % 3);
            node->runAction(endlessAction(g * 20 + i));
        }
    }
    Director* director = Director::getInstance();
    director->mainLoop(kFrame);
    for (auto _ : state) director->mainLoop(kFrame);
    state.counters["nodes"] = 2000;
    director->resetForTests();
}

BENCHMARK(Baseline_Frame);
BENCHMARK(Frame2000NodesWithActions);

}  // namespace
