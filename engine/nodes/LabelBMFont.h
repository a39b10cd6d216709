// A text drawn from a bitmap font (".fnt" text format): one quad per glyph, lines split at '\n',
// each line aligned within the widest.
#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/core/Node.h"
#include "engine/core/TextHolder.h"
#include "engine/render/BMFontConfiguration.h"
#include "engine/render/TextStyle.h"
#include "engine/render/Texture2D.h"

namespace engine {

class LabelBMFont : public Node, public TextHolder {
  public:
    static LabelBMFont* create();
    // Null when the font file cannot be read.
    static LabelBMFont* create(const std::string& text, const std::string& fntFile,
                               TextHAlignment alignment = TextHAlignment::Left);

    bool init() override;
    bool init(const std::string& text, const std::string& fntFile, TextHAlignment alignment);

    void setString(const std::string& text);
    const std::string& getString() const override { return text_; }
    void setAlignment(TextHAlignment alignment);
    const std::string& getFntFile() const { return fntFile_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  private:
    struct PlacedGlyph {
        Rect quad;  // node space
        Vec2 uv[4];
        size_t page;
    };
    struct LineSpan {
        size_t first;  // its first glyph in glyphs_
        float width;
    };
    void layout();
    // Adds the glyph at `pen` on the line `row` down from the top, when a loaded page holds pixels of it.
    void placeGlyph(const BMFontGlyph& glyph, float pen, float row);
    // Shifts each line within the widest by the alignment and turns the quads y up.
    void alignLines(const std::vector<LineSpan>& lines, float width, float height);

    std::string text_;
    std::string fntFile_;
    TextHAlignment alignment_ = TextHAlignment::Left;
    const BMFontConfiguration* config_ = nullptr;  // owned by the configuration cache
    std::vector<RefPtr<Texture2D>> pages_;
    std::vector<PlacedGlyph> glyphs_;
};

}  // namespace engine
