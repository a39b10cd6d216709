/*
 * Lays out text in a bitmap font as textured quads and draws them page by page. Layout decodes the
 * text, moves a pen along it to place glyphs from the top line down, then aligns each line and
 * flips the quads to upward y. Changing the text or alignment rebuilds all quads; drawing only
 * reads them.
 */
#include "engine/nodes/LabelBMFont.h"

#include <algorithm>

#include "engine/nodes/QuadBatch.h"
#include "engine/render/TextureCache.h"
#include "engine/services/FileUtils.h"

namespace engine {
namespace {

// Decodes UTF-8; a malformed byte reads as itself.
std::vector<unsigned> codepoints(const std::string& text) {
    std::vector<unsigned> out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes follow, 2 for 0xE2. A sequence cut off by the end of
        // the text is emitted byte by byte, which keeps the loop below within the string.
        const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (extra == 0 || i + static_cast<size_t>(extra) >= text.size()) {
            out.push_back(c);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits. For E2 82 AC it is 0x0F, leaving 2; the
        // next bytes make that 0x82 and then 0x20AC, the euro sign.
        unsigned value = c & (0x3Fu >> extra);
        for (int k = 1; k <= extra; ++k)
            value = (value << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        out.push_back(value);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

}  // namespace

LabelBMFont* LabelBMFont::create() {
    return createRef<LabelBMFont>();
}

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile,
                                 TextHAlignment alignment) {
    return createRef<LabelBMFont>(text, fntFile, alignment);
}

bool LabelBMFont::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool LabelBMFont::init(const std::string& text, const std::string& fntFile, TextHAlignment alignment) {
    if (!init()) return false;
    config_ = BMFontConfiguration::cached(FileUtils::getInstance()->fullPathForFilename(fntFile));
    if (!config_) return false;
    fntFile_ = fntFile;
    // A page whose picture fails to load still takes a slot, so glyph page numbers remain valid
    // indices into pages_.
    for (const std::string& page : config_->pages)
        pages_.emplace_back(TextureCache::getInstance()->addImage(page));
    text_ = text;
    alignment_ = alignment;
    layout();
    return true;
}

void LabelBMFont::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    layout();
}

void LabelBMFont::setAlignment(TextHAlignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    layout();
}

void LabelBMFont::layout() {
    glyphs_.clear();
    if (!config_) return;
    // Each line is stored as the index of its first glyph in glyphs_ and its width; there is one
    // line from the start.
    std::vector<LineSpan> lines{{0, 0.0f}};
    float pen = 0;
    unsigned previous = 0;
    for (unsigned c : codepoints(text_)) {
        if (c == '\n') {
            lines.back().width = pen;
            lines.push_back({glyphs_.size(), 0.0f});
            pen = 0;
            // No kerning pair may span a line break.
            previous = 0;
            continue;
        }
        const BMFontGlyph* g = config_->glyph(c);
        // A character the font lacks takes no space, and previous is kept, so its neighbours are
        // kerned as if they were adjacent.
        if (!g) continue;
        pen += config_->kerningBetween(previous, c);
        previous = c;
        placeGlyph(*g, pen, static_cast<float>(lines.size() - 1) * config_->lineHeight);
        pen += g->xAdvance;
    }
    lines.back().width = pen;
    float width = 0;
    for (const LineSpan& line : lines) width = std::max(width, line.width);
    // A trailing newline counts as a line: "a\n" at line height 20 is 40 high. Only empty text has
    // no height.
    const float height = text_.empty() ? 0.0f : static_cast<float>(lines.size()) * config_->lineHeight;
    alignLines(lines, width, height);
    setContentSize(Size(width, height));
}

void LabelBMFont::placeGlyph(const BMFontGlyph& glyph, float pen, float row) {
    const size_t page = static_cast<size_t>(std::max(0, glyph.page));
    const Rect& r = glyph.rect;
    // A space with an empty rectangle gets no quad, but layout still adds its advance to the pen.
    if (page >= pages_.size() || !pages_[page] || !(r.size.width > 0 && r.size.height > 0)) return;
    PlacedGlyph placed;
    // Top-down line coordinates for now; flipped once the total height is known.
    placed.quad = Rect(pen + glyph.xOffset, row + glyph.yOffset, r.size.width, r.size.height);
    pages_[page]->getCornerUVs(r, placed.uv);
    placed.page = page;
    glyphs_.push_back(placed);
}

void LabelBMFont::alignLines(const std::vector<LineSpan>& lines, float width, float height) {
    for (size_t l = 0; l < lines.size(); ++l) {
        const size_t end = l + 1 < lines.size() ? lines[l + 1].first : glyphs_.size();
        const float slack = width - lines[l].width;
        // If the widest line is 100 and this one 60, the shift is 0 for left, 40 for right and 20
        // for centred text.
        const float shift = alignment_ == TextHAlignment::Left    ? 0
                            : alignment_ == TextHAlignment::Right ? slack
                                                                  : slack / 2;
        for (size_t i = lines[l].first; i < end; ++i) {
            Rect& q = glyphs_[i].quad;
            q.origin.x += shift;
            // At a total height of 40, a quad 10 high whose top lies 5 below the upper edge gets
            // its bottom at 25.
            q.origin.y = height - q.origin.y - q.size.height;
        }
    }
}

void LabelBMFont::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0 || glyphs_.empty()) return;
    const Color4B color(getDisplayedColor(), opacity);
    for (size_t page = 0; page < pages_.size(); ++page) {
        // One batch is drawn with one texture, so glyphs are gathered by page. A page without a
        // texture has no placed glyphs, and its batch stays empty.
        QuadBatch batch;
        for (const PlacedGlyph& g : glyphs_) {
            if (g.page == page) batch.addRect(nodeToWorld, g.quad, g.uv, color);
        }
        batch.draw(renderer, pages_[page].get(), BlendMode::Alpha);
    }
}

}  // namespace engine
