// The draw path: nodes hand world-space triangles to a backend. The null backend (tests) counts and
// draws nothing; the software backend (engine/render) rasterises into an offscreen ARGB8888 surface.
#pragma once

#include <cstddef>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

class Texture2D;

enum class BlendMode {
    Opaque,    // copy, no blending (opaque pictures: backgrounds)
    Alpha,     // premultiplied-free "source over"
    Additive,  // source added onto the destination (glows, particles)
};

struct Vertex2D {
    Vec2 position;  // world space, design points
    Color4B color;  // tint and opacity, multiplied with the texel
    Vec2 uv;        // normalised texture coordinates; ignored without a texture
};

class Renderer {
  public:
    virtual ~Renderer() = default;

    virtual void beginFrame(const Color4B& clear) = 0;
    virtual void endFrame() = 0;
    // Draws indexed triangles; a null texture fills with the vertex colours.
    virtual void drawTriangles(const Texture2D* texture, const Vertex2D* vertices, size_t vertexCount,
                               const int* indices, size_t indexCount, BlendMode blend) = 0;
    // Clips everything drawn until the matching popClip to the intersection of the world-space
    // rectangle with the current clip.
    virtual void pushClip(const Rect& worldRect) = 0;
    virtual void popClip() = 0;
    // The world rectangle on screen. A node painting opaquely over all of it hides whatever was
    // drawn before it, which is then not drawn at all. Empty (the default): every node is drawn,
    // as a renderer that fades or counts what it is given needs.
    virtual Rect getScreenArea() const { return Rect(); }
};

// Visits and counts, draws nothing.
class NullRenderer : public Renderer {
  public:
    void beginFrame(const Color4B&) override { ++frames; }
    void endFrame() override {}
    void drawTriangles(const Texture2D*, const Vertex2D*, size_t, const int*, size_t indexCount,
                       BlendMode) override {
        ++drawCalls;
        triangles += indexCount / 3;
    }
    void pushClip(const Rect&) override { ++clipDepth; }
    void popClip() override { --clipDepth; }

    size_t frames = 0;
    size_t drawCalls = 0;
    size_t triangles = 0;
    int clipDepth = 0;
};

}  // namespace engine
