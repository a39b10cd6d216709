// Where a Facebook logout leads: a fresh loading scene. The loading scene's module registers its
// scene factory here at start-up, so the dialogs need not be built after it.
#pragma once

namespace engine {
class Scene;
}

using SceneFactory = engine::Scene* (*)();

void setLoadingSceneFactory(SceneFactory factory);
// A new loading scene, or null while no factory is registered.
engine::Scene* makeLoadingScene();
