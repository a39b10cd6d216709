// The SDL renderer that textures are uploaded to, shared so a texture can tell whether the renderer
// that holds its upload is still alive (destroying an SDL renderer frees every texture it made).
#pragma once

#include <cstdint>
#include <memory>

struct SDL_Renderer;

namespace engine {

struct RenderDevice {
    explicit RenderDevice(SDL_Renderer* r) : renderer(r) {}
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    SDL_Renderer* renderer;  // owned: destroyed with the device
};

using RenderDeviceRef = std::shared_ptr<RenderDevice>;

}  // namespace engine
