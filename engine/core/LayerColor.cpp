/*
 * Fills a rectangle with one colour, drawn as two triangles. The init forms all end in the one
 * that takes a size, which stores colour and alpha through the Node setters, so tints and fades,
 * including inherited ones, show at the next draw. When the fill is opaque and covers an area,
 * paintsOver reports it, and a parent's visit can then skip what lies beneath.
 */
#include "engine/core/LayerColor.h"

#include "engine/core/Director.h"
#include "engine/core/Renderer.h"

namespace engine {

LayerColor* LayerColor::create(const Color4B& color) {
    return createRef<LayerColor>(color);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createRef<LayerColor>(color, width, height);
}

bool LayerColor::init() {
    return init(Color4B(0, 0, 0, 0));
}

bool LayerColor::init(const Color4B& color) {
    const Size win = Director::getInstance()->getWinSize();
    return init(color, win.width, win.height);
}

bool LayerColor::init(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    // Replaces the window size that Layer::init has just set, so it must come after that call.
    setContentSize(Size(width, height));
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

void LayerColor::changeWidth(float width) {
    setContentSize(Size(width, getContentSize().height));
}
void LayerColor::changeHeight(float height) {
    setContentSize(Size(getContentSize().width, height));
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const uint8_t alpha = getDisplayedOpacity();
    if (alpha == 0) return;
    const Size& s = getContentSize();
    const Color4B fill(getDisplayedColor(), alpha);
    const Vertex2D quad[4] = {
        {nodeToWorld.apply(Vec2(0, 0)), fill, Vec2(0, 0)},
        {nodeToWorld.apply(Vec2(s.width, 0)), fill, Vec2(1, 0)},
        {nodeToWorld.apply(Vec2(s.width, s.height)), fill, Vec2(1, 1)},
        {nodeToWorld.apply(Vec2(0, s.height)), fill, Vec2(0, 1)},
    };
    // Both triangles share the diagonal from corner 0 to corner 2.
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    renderer.drawTriangles(nullptr, quad, 4, kIndices, 6,
                           alpha == 255 ? BlendMode::Opaque : BlendMode::Alpha);
}

bool LayerColor::paintsOver(const Rect& worldArea, const AffineTransform& parentToWorld) const {
    // Even at opacity 254 a trace of what lies beneath shows through, so it must still be drawn.
    if (getDisplayedOpacity() != 255) return false;
    const Size& s = getContentSize();
    return uprightRectCovers(getNodeToParentTransform().concat(parentToWorld), Rect(0, 0, s.width, s.height),
                             worldArea);
}

}  // namespace engine
