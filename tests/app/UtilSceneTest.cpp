// Scene switching with the standard transitions, the lobby-side scene tags, leaving the game, and the
// colour boxes.
#include <string>

#include "app/KVColor.h"
#include "app/Util.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Transitions.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Director;
using engine::Scene;
using engine::TransitionScene;

class UtilSceneTest : public engine::testing::EngineTest {};

// A function template gives one plain function per transition class, so the check can sit in the
// table as a pointer. A null transition answers false, and a subclass of T counts as T.
template <typename T>
bool is(const TransitionScene* transition) {
    return dynamic_cast<const T*>(transition) != nullptr;
}

// One way of switching scenes, with the transition class and the duration in seconds it has to
// use.
struct SwitchCase {
    const char* name;
    void (*change)(Scene*);
    bool (*rightKind)(const TransitionScene*);
    float seconds;
};

const SwitchCase kSwitches[] = {
    {"replaceScene", Util::replaceScene, is<engine::TransitionFade>, 0.6f},
    {"replaceSceneGameList2Lobby", Util::replaceSceneGameList2Lobby, is<engine::TransitionSlideInL>, 0.2f},
    {"replaceSceneLobby2GameList", Util::replaceSceneLobby2GameList, is<engine::TransitionSlideInR>, 0.2f},
    {"replaceSceneLobby2Fun", Util::replaceSceneLobby2Fun, is<engine::TransitionSlideInT>, 0.2f},
    {"replaceSceneFun2Lobby", Util::replaceSceneFun2Lobby, is<engine::TransitionSlideInB>, 0.2f},
};

TEST_F(UtilSceneTest, TheFirstSceneRunsWithoutATransition) {
    for (const SwitchCase& c : kSwitches) {
        // The fixture is set up once per test and not per case, so without this reset the second
        // case would find the first one's scene running.
        Director::getInstance()->resetForTests();
        Scene* first = Scene::create();
        c.change(first);
        EXPECT_EQ(Director::getInstance()->getRunningScene(), first) << c.name;
        // With no scene to leave there is nothing to animate, so the new scene has to run at once.
        EXPECT_EQ(Director::getInstance()->getTransition(), nullptr) << c.name;
    }
}

TEST_F(UtilSceneTest, LaterScenesArriveThroughTheirTransitionForItsDuration) {
    for (const SwitchCase& c : kSwitches) {
        Director::getInstance()->resetForTests();
        runScene(Scene::create());
        Scene* next = Scene::create();
        c.change(next);
        step();
        const TransitionScene* transition = Director::getInstance()->getTransition();
        // Stops here on null, because the lines below read the duration and the incoming scene
        // from the pointer.
        ASSERT_NE(transition, nullptr) << c.name;
        EXPECT_TRUE(c.rightKind(transition)) << c.name;
        EXPECT_FLOAT_EQ(transition->getDuration(), c.seconds) << c.name;
        EXPECT_EQ(transition->getInScene(), next) << c.name;
        // Two frames beyond the duration leave room for rounding in the summed frame times and for
        // the hand-over to the new scene. The transition pointer is not used after this.
        advance(c.seconds + 2 * kFrame);
        EXPECT_EQ(Director::getInstance()->getTransition(), nullptr) << c.name;
        EXPECT_EQ(Director::getInstance()->getRunningScene(), next) << c.name;
    }
}

TEST_F(UtilSceneTest, OnlyALobbySideSceneIsRetagged) {
    const struct {
        int tag;
        // Only 8888 changes, to 6666. A scene already at 6666 stays there, and 8887 shows that the
        // match is exact and not a range.
        int after;
    } cases[] = {{Util::kLobbySceneTag, Util::kBackedSceneTag}, {6666, 6666}, {0, 0}, {8887, 8887}};
    for (const auto& c : cases) {
        Scene* scene = Scene::create();
        scene->setTag(c.tag);
        Util::backTheSceneNoExit(scene);
        EXPECT_EQ(scene->getTag(), c.after) << c.tag;
    }
    // The numbers are pinned as well as the names, since a scene may be tagged with the bare
    // number, as the next test does.
    EXPECT_EQ(Util::kLobbySceneTag, 8888);
    EXPECT_EQ(Util::kBackedSceneTag, 6666);
}

TEST_F(UtilSceneTest, BackSceneNoExitRetagsTheRunningScene) {
    Util::backSceneNoExit();  // nothing running yet: nothing to do
    Scene* lobby = Scene::create();
    lobby->setTag(8888);
    runScene(lobby);
    Util::backSceneNoExit();
    EXPECT_EQ(lobby->getTag(), 6666);
}

TEST_F(UtilSceneTest, GameExitEndsTheDirector) {
    runScene(Scene::create());
    Util::gameExit();
    // Leaving is only a request at first; the director ends in the next frame, so the code that
    // called gameExit can still finish.
    EXPECT_TRUE(Director::getInstance()->isEndRequested());
    step();
    EXPECT_TRUE(Director::getInstance()->hasEnded());
}

TEST_F(UtilSceneTest, ColourBoxesHoldTheirColour) {
    const engine::Color3B rgb(1, 2, 3);
    const engine::Color4B rgba(4, 5, 6, 7);
    const engine::Color4F floats(0.25f, 0.5f, 0.75f, 1.0f);
    KVColor3B* box3 = KVColor3B::create(rgb);
    KVColor4B* box4 = KVColor4B::create(rgba);
    KVColor4F* boxF = KVColor4F::create(floats);
    ASSERT_TRUE(box3 && box4 && boxF);
    EXPECT_EQ(box3->getColor(), rgb);
    EXPECT_EQ(box4->getColor(), rgba);
    EXPECT_EQ(boxF->getColor(), floats);
    // Autoreleased: the frame's end gives them back unless someone retained them.
    box4->retain();
    step();
    // Creation and retain make two references, and the frame's end takes one back. The other two
    // boxes were not retained, so they must not be touched after the step.
    EXPECT_EQ(box4->getReferenceCount(), 1u);
    box4->release();
}

}  // namespace
