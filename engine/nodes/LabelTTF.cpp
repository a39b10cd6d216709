/*
 * Keeps a text and its style, and turns them into a texture only when one is asked for. A setter
 * that alters text or style returns early on an equal value; otherwise it stores the new one and
 * calls restyle(), which measures the size at once and marks the picture stale. draw() gets its
 * picture from getTexture(), which rasterises first if that mark is set. Several changes between
 * two draws therefore cost one measuring each but a single rasterising.
 */
#include "engine/nodes/LabelTTF.h"

#include "engine/nodes/QuadBatch.h"

namespace engine {

LabelTTF* LabelTTF::create() {
    return createRef<LabelTTF>();
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextHAlignment::Center, TextVAlignment::Top);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    return createRef<LabelTTF>(text, fontName, fontSize, dimensions, hAlign, vAlign);
}

bool LabelTTF::init() {
    return init("", "Arial", 12, Size(), TextHAlignment::Center, TextVAlignment::Top);
}

bool LabelTTF::init(const std::string& text, const std::string& fontName, float fontSize,
                    const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    text_ = text;
    style_.fontName = fontName;
    style_.fontSize = fontSize;
    style_.dimensions = dimensions;
    style_.hAlign = hAlign;
    style_.vAlign = vAlign;
    // The fields above are written directly, not through the setters, so the text is measured
    // once, with the whole style in place.
    restyle();
    return true;
}

void LabelTTF::restyle() {
    dirty_ = true;
    setContentSize(measureText(text_, style_));
}

void LabelTTF::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    restyle();
}

void LabelTTF::setFontName(const std::string& fontName) {
    if (fontName == style_.fontName) return;
    style_.fontName = fontName;
    restyle();
}

void LabelTTF::setFontSize(float fontSize) {
    if (fontSize == style_.fontSize) return;
    style_.fontSize = fontSize;
    restyle();
}

void LabelTTF::setDimensions(const Size& dimensions) {
    if (dimensions == style_.dimensions) return;
    style_.dimensions = dimensions;
    restyle();
}

void LabelTTF::setHorizontalAlignment(TextHAlignment alignment) {
    if (alignment == style_.hAlign) return;
    style_.hAlign = alignment;
    restyle();
}

void LabelTTF::setVerticalAlignment(TextVAlignment alignment) {
    if (alignment == style_.vAlign) return;
    style_.vAlign = alignment;
    restyle();
}

void LabelTTF::enableShadow(const Size& offset, float opacity, float blur) {
    TextShadow shadow{true, offset, opacity, blur};
    if (shadow == style_.shadow) return;
    style_.shadow = shadow;
    restyle();
}

void LabelTTF::disableShadow() {
    if (!style_.shadow.enabled) return;
    style_.shadow = TextShadow();
    restyle();
}

void LabelTTF::enableStroke(const Color3B& color, float width) {
    TextStroke stroke{true, color, width};
    if (stroke == style_.stroke) return;
    style_.stroke = stroke;
    restyle();
}

void LabelTTF::disableStroke() {
    if (!style_.stroke.enabled) return;
    style_.stroke = TextStroke();
    restyle();
}

void LabelTTF::setFontFillColor(const Color3B& color) {
    if (color == style_.fill) return;
    style_.fill = color;
    restyle();
}

Texture2D* LabelTTF::getTexture() {
    if (dirty_) {
        raster_ = rasterizeText(text_, style_);
        // Cleared even when the result holds no texture, so a label without text is not rasterised
        // again on each draw.
        dirty_ = false;
        ++rasterizeCount_;
    }
    return raster_.texture.get();
}

void LabelTTF::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const uint8_t opacity = getDisplayedOpacity();
    // Returning before getTexture() leaves a pending change unrasterised while the label is fully
    // transparent.
    if (opacity == 0) return;
    Texture2D* texture = getTexture();
    if (!texture) return;
    // Puts the picture's contentOrigin on the node's own origin: with a contentOrigin of (4, 6)
    // the quad starts at (-4, -6), so the picture may reach beyond the measured box without moving
    // the text.
    const Rect quad(-raster_.contentOrigin.x, -raster_.contentOrigin.y,
                    static_cast<float>(texture->getPixelsWide()),
                    static_cast<float>(texture->getPixelsHigh()));
    static const Vec2 kWhole[4] = {Vec2(0, 1), Vec2(1, 1), Vec2(0, 0), Vec2(1, 0)};
    drawQuad(renderer, texture, nodeToWorld, quad, kWhole, Color4B(getDisplayedColor(), opacity),
             blendModeFor(blend_, true, opacity));
}

}  // namespace engine
