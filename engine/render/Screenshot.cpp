/*
 * Looks up the director's renderer afresh on each call and forwards the request to it, keeping no
 * pointer between calls.
 */
#include "engine/render/Screenshot.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/SoftwareRenderer.h"

namespace engine {

SoftwareRenderer* currentSoftwareRenderer() {
    // The cast yields null both for another kind of renderer and for none.
    return dynamic_cast<SoftwareRenderer*>(Director::getInstance()->getRenderer());
}

bool saveScreenshot(const std::string& path) {
    SoftwareRenderer* renderer = currentSoftwareRenderer();
    if (!renderer) {
        log("saveScreenshot: the director draws with no software renderer");
        return false;
    }
    return renderer->savePNG(path);
}

bool copyLastFrame(uint32_t* destination, size_t capacity) {
    SoftwareRenderer* renderer = currentSoftwareRenderer();
    // Without a software renderer this fails silently, while saveScreenshot logs.
    return renderer && renderer->copyFrame(destination, capacity);
}

}  // namespace engine
