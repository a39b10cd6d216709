#include "GalleryApplication.h"

#include "BuildSettings.h"
#include "GalleryLayer.h"
#include "app/ResourceRoot.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/GLView.h"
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

GalleryApplication::~GalleryApplication() {
    engine::SimpleAudioEngine::end();
}

bool GalleryApplication::applicationDidFinishLaunching() {
    addResourceSearchPaths();
    engine::Director* director = engine::Director::getInstance();
    if (engine::GLView* view = engine::GLView::getShared()) view->attachToDirector();
    director->setAnimationInterval(1.0 / 60);
    const auto& key = settings::kTextureKey;
    engine::SpriteFrameCache::getInstance()->setTextureKey(key[0], key[1], key[2], key[3]);
    loadAtlases();

    engine::Scene* scene = engine::Scene::create();
    GalleryLayer* layer = GalleryLayer::create();
    if (!scene || !layer) {
        engine::log("gallery: the scene could not be built");
        return false;
    }
    scene->addChild(layer);
    engine::log("gallery: started");
    director->runWithScene(scene);
    return true;
}

void GalleryApplication::applicationDidEnterBackground() {
    engine::Director* director = engine::Director::getInstance();
    director->stopAnimation();
    director->pause();
    engine::SimpleAudioEngine::getInstance()->pauseBackgroundMusic();
    engine::SimpleAudioEngine::getInstance()->pauseAllEffects();
}

void GalleryApplication::applicationWillEnterForeground() {
    engine::Director* director = engine::Director::getInstance();
    director->startAnimation();
    director->resume();
    engine::SimpleAudioEngine::getInstance()->resumeBackgroundMusic();
    engine::SimpleAudioEngine::getInstance()->resumeAllEffects();
}

}  // namespace gallery
