// One text in a TrueType font: optional fixed box with alignment, fill colour, drop shadow and
// stroke. The size follows the font's real metrics at once; the picture is rasterised when the label
// is next drawn after a change of text, font, size, box, fill, shadow or stroke, never per frame.
// setColor and setOpacity tint the finished picture (no new rasterising).
#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/core/TextHolder.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/TextRasterizer.h"

namespace engine {

class LabelTTF : public Node, public TextHolder {
  public:
    static LabelTTF* create();
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign,
                            TextVAlignment vAlign = TextVAlignment::Top);

    bool init() override;
    bool init(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
              TextHAlignment hAlign, TextVAlignment vAlign);

    void setString(const std::string& text);
    const std::string& getString() const override { return text_; }

    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return style_.fontName; }
    void setFontSize(float fontSize);
    float getFontSize() const { return style_.fontSize; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return style_.dimensions; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return style_.hAlign; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return style_.vAlign; }

    // Offset in points (y up), opacity 0..1, blur radius in points.
    void enableShadow(const Size& offset, float opacity, float blur);
    void disableShadow();
    void enableStroke(const Color3B& color, float width);
    void disableStroke();
    // The colour the glyphs are drawn in (white by default); stroke and shadow keep theirs.
    void setFontFillColor(const Color3B& color);
    const Color3B& getFontFillColor() const { return style_.fill; }
    const TextStyle& getTextStyle() const { return style_; }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    // The picture of the current text (rasterised now if a change is pending); null for no text.
    Texture2D* getTexture();
    // How many times this label has been rasterised.
    unsigned getRasterizeCount() const { return rasterizeCount_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  private:
    void restyle();

    std::string text_;
    TextStyle style_;
    RasterizedText raster_;
    bool dirty_ = true;
    unsigned rasterizeCount_ = 0;
    BlendFunc blend_ = kBlendAlpha;
};

}  // namespace engine
