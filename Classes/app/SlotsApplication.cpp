/*
 * Runs the launch sequence and the background and foreground switches. Launching registers the
 * resource search paths first, because the later lookups of the script archive and main script go
 * through the same file utilities. Director, HTTP client, textures and the loading-scene factory
 * are then configured before startFirstScene hands control to the script. The two switch handlers
 * mirror each other: director, then sound, then a notification.
 */
#include "app/SlotsApplication.h"

#include "BuildSettings.h"
#include "app/CaBundlePath.h"
#include "app/LuaBinding.h"
#include "app/PlatformAPI.h"
#include "app/ResourceRoot.h"
#include "app/StartupScript.h"
#include "dialogs/LoadingSceneHandOver.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/GLView.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/script/LuaEngine.h"
#include "engine/script/ScriptEngine.h"
#include "engine/services/FileUtils.h"
#include "engine/services/NotificationCenter.h"
#include "lobby/LobbyLoadingScene.h"

SlotsApplication::~SlotsApplication() {
    engine::SimpleAudioEngine::end();
}

bool SlotsApplication::applicationDidFinishLaunching() {
    addResourceSearchPaths();
    engine::Director* director = engine::Director::getInstance();
    // A missing view is tolerated; the remaining set-up then continues without attaching one.
    if (engine::GLView* view = engine::GLView::getShared()) view->attachToDirector();
    director->setAnimationInterval(1.0 / 60);
    // Pictures come over the engine's client: it trusts the same authorities as the requests.
    engine::HttpClient::getInstance()->setCABundle(caBundlePath());
    const auto& key = settings::kTextureKey;
    engine::SpriteFrameCache::getInstance()->setTextureKey(key[0], key[1], key[2], key[3]);
    // Logout and the connection-error paths of every screen lead back to a new loading scene.
    setLoadingSceneFactory(&LobbyLoadingScene::scene);
    return startFirstScene();
}

bool SlotsApplication::startFirstScene() {
    engine::LuaEngine* lua = engine::LuaEngine::getInstance();
    // The script engine is installed, the bindings registered and the precompiled chunks loaded
    // before main.lua runs, so the script can use them from its first line.
    engine::ScriptEngineManager::getInstance()->setScriptEngine(lua);
    luaopen_zut_luabinding(lua->getLuaState());
    lua->loadChunksFromZip(
        engine::FileUtils::getInstance()->fullPathForFilename("res/framework_precompiled.zip"));
    runStartupScript(*lua, engine::FileUtils::getInstance()->fullPathForFilename("scripts/main.lua"));

    engine::log("initAppLovin");
    PlatformAPI::initAppLovin();
    // Launch reports success whatever the script did, since runStartupScript returns no result.
    return true;
}

void SlotsApplication::applicationDidEnterBackground() {
    engine::Director* director = engine::Director::getInstance();
    director->stopAnimation();
    director->pause();
    engine::SimpleAudioEngine::getInstance()->pauseBackgroundMusic();
    engine::SimpleAudioEngine::getInstance()->pauseAllEffects();
    // Posted last, so observers run with the director and the sound already paused.
    engine::NotificationCenter::getInstance()->postNotification("APP_ENTER_BACKGROUND_EVENT");
}

void SlotsApplication::applicationWillEnterForeground() {
    engine::Director* director = engine::Director::getInstance();
    director->startAnimation();
    director->resume();
    engine::SimpleAudioEngine::getInstance()->resumeBackgroundMusic();
    engine::SimpleAudioEngine::getInstance()->resumeAllEffects();
    // Posted last here too, so observers find the director and the sound running again.
    engine::NotificationCenter::getInstance()->postNotification("APP_ENTER_FOREGROUND_EVENT");
}
