// What a later renderer-init call does once the host has re-created its surface.
#pragma once

namespace engine {

// Reloads every texture of the texture cache, then posts "event_come_to_foreground" (no object)
// for the engine objects that hold drawing state.
void reloadGLState();

}  // namespace engine
