// A renderer decorator that draws everything through it with its opacity scaled (the incoming
// scene of a cross-fade). Opaque draws become blended ones.
#pragma once

#include <vector>

#include "engine/core/Renderer.h"

namespace engine {

class OpacityRenderer : public Renderer {
  public:
    // `inner` is not owned and must outlive this decorator.
    OpacityRenderer(Renderer& inner, float opacity) : inner_(inner), opacity_(opacity) {}

    void beginFrame(const Color4B& clear) override { inner_.beginFrame(clear); }
    void endFrame() override { inner_.endFrame(); }
    void drawTriangles(const Texture2D* texture, const Vertex2D* vertices, size_t vertexCount,
                       const int* indices, size_t indexCount, BlendMode blend) override;
    void pushClip(const Rect& worldRect) override { inner_.pushClip(worldRect); }
    void popClip() override { inner_.popClip(); }

  private:
    Renderer& inner_;
    float opacity_;
    std::vector<Vertex2D> scaled_;
};

}  // namespace engine
