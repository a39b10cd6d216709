// A renderer that keeps every draw call of the last frame, for checks on what was drawn.
#pragma once

#include <vector>

#include "engine/core/Renderer.h"

namespace probes {

class RecordingRenderer : public engine::Renderer {
  public:
    struct Draw {
        std::vector<engine::Vertex2D> vertices;
        std::vector<int> indices;
        engine::BlendMode blend;
    };
    void beginFrame(const engine::Color4B&) override {
        draws.clear();
        ++frames;
    }
    void endFrame() override {}
    void drawTriangles(const engine::Texture2D*, const engine::Vertex2D* vertices, size_t vertexCount,
                       const int* indices, size_t indexCount, engine::BlendMode blend) override {
        draws.push_back(Draw{{vertices, vertices + vertexCount}, {indices, indices + indexCount}, blend});
    }
    void pushClip(const engine::Rect&) override {}
    void popClip() override {}

    std::vector<Draw> draws;
    int frames = 0;
};

}  // namespace probes
