#include "GalleryApplication.h"

#include "GalleryLayer.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteFrameCache.h"

namespace gallery {

namespace {

// The atlases the dialogs, the display panel and the spin button take their frames from; the
// game's loading scene would have loaded them.
void loadAtlases() {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("ui/reskin/dialog.plist", "ui/reskin/dialog.pvr.ccz");
    frames->addSpriteFramesWithFile("ui/reskin/slot.plist", "ui/reskin/slot.pvr.ccz");
}

}  // namespace

bool GalleryApplication::startFirstScene() {
    loadAtlases();

    engine::Scene* scene = engine::Scene::create();
    GalleryLayer* layer = GalleryLayer::create();
    if (!scene || !layer) {
        engine::log("gallery: the scene could not be built");
        return false;
    }
    scene->addChild(layer);
    engine::log("gallery: started");
    engine::Director::getInstance()->runWithScene(scene);
    return true;
}

}  // namespace gallery
