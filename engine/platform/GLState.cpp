/*
 * Reloads the cached textures before posting the notification, so that observers are told only
 * afterwards.
 */
#include "engine/platform/GLState.h"

#include "engine/render/TextureCache.h"
#include "engine/services/NotificationCenter.h"

namespace engine {

void reloadGLState() {
    TextureCache::getInstance()->reloadAllTextures();
    NotificationCenter::getInstance()->postNotification("event_come_to_foreground");
}

}  // namespace engine
