/*
 * Releases the renderer when the last shared reference to its device goes.
 */
#include "engine/render/RenderDevice.h"

#include <SDL.h>

namespace engine {

RenderDevice::~RenderDevice() {
    if (renderer) SDL_DestroyRenderer(renderer);
}

}  // namespace engine
