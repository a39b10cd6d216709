// Scene switching with the game's standard transitions, and the lobby-side scene tags.
#include "app/Util.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Transitions.h"

namespace {

using MakeTransition = engine::Scene* (*)(float duration, engine::Scene* scene);

// Gives each transition class's static create the plain function type MakeTransition, so switchTo
// can take any of them as an argument.
template <typename Transition>
engine::Scene* make(float duration, engine::Scene* scene) {
    return Transition::create(duration, scene);
}

// The first scene starts plainly; later ones arrive through the transition.
void switchTo(engine::Scene* scene, float duration, MakeTransition transition) {
    // A null scene is ignored and the current one keeps running.
    if (!scene) return;
    engine::Director* director = engine::Director::getInstance();
    if (!director->getRunningScene()) {
        director->runWithScene(scene);
        return;
    }
    // The director receives the transition, which is itself a scene wrapping the new one.
    director->replaceScene(transition(duration, scene));
}

constexpr float kFadeSeconds = 0.6f;
constexpr float kSlideSeconds = 0.2f;

}  // namespace

void Util::replaceScene(engine::Scene* scene) {
    switchTo(scene, kFadeSeconds, make<engine::TransitionFade>);
}

// The lobby slides in from the left, the reverse of replaceSceneLobby2GameList, so going back
// looks like undoing the way in. The Fun pair below does the same with top and bottom.
void Util::replaceSceneGameList2Lobby(engine::Scene* scene) {
    switchTo(scene, kSlideSeconds, make<engine::TransitionSlideInL>);
}

void Util::replaceSceneLobby2GameList(engine::Scene* scene) {
    switchTo(scene, kSlideSeconds, make<engine::TransitionSlideInR>);
}

void Util::replaceSceneLobby2Fun(engine::Scene* scene) {
    switchTo(scene, kSlideSeconds, make<engine::TransitionSlideInT>);
}

void Util::replaceSceneFun2Lobby(engine::Scene* scene) {
    switchTo(scene, kSlideSeconds, make<engine::TransitionSlideInB>);
}

void Util::gameExit() {
    engine::Director::getInstance()->end();
}

// Retags 8888 to 6666 and leaves other tags and a null scene alone, so a second call on the same
// scene does nothing.
void Util::backTheSceneNoExit(engine::Scene* scene) {
    if (scene && scene->getTag() == kLobbySceneTag) scene->setTag(kBackedSceneTag);
}

void Util::backSceneNoExit() {
    // The running scene may be null before the first one starts; the callee accepts that.
    backTheSceneNoExit(engine::Director::getInstance()->getRunningScene());
}
