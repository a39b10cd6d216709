/*
 * Stores one factory pointer behind an accessor; setLoadingSceneFactory overwrites it and
 * makeLoadingScene calls it afresh on each request.
 */
#include "dialogs/LoadingSceneHandOver.h"

namespace {

SceneFactory& registered() {
    static SceneFactory factory = nullptr;
    return factory;
}

}  // namespace

void setLoadingSceneFactory(SceneFactory factory) {
    registered() = factory;
}

engine::Scene* makeLoadingScene() {
    SceneFactory factory = registered();
    return factory ? factory() : nullptr;
}
