/*
 * Rasterises the printable ASCII characters of a TrueType font, packs them onto one picture and
 * writes that picture with a text description of where each glyph sits. A glyph is drawn as a dark
 * rim under a white body, then cropped to its ink, so the packer sees only tight sizes. Rendering
 * must finish for the whole range before packing, because the page canvas takes its dimensions
 * from the packer's result.
 */
#include "BitmapFont.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <vector>

#include "Canvas.h"
#include "OutputFiles.h"
#include "ShelfPacker.h"
#include "TextPainter.h"

namespace assets {
namespace {

struct Glyph {
    int id = 0;
    int advance = 0;
    int xoffset = 0, yoffset = 0;
    std::unique_ptr<Canvas> image;  // cropped to its ink; none for blanks
};

// The first and last rows and columns holding any ink; false when there is none.
bool inkBounds(const Canvas& c, int& x0, int& y0, int& x1, int& y1) {
    x0 = c.width(), y0 = c.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            if (c.pixel(x, y).a == 0) continue;
            // Bounds are inclusive, so a single inked pixel at (3, 5) gives 3, 5, 3, 5 and the
            // caller adds 1 to get a size.
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    return x1 >= 0;
}

Glyph renderGlyph(TextPainter& text, int id, int size, int border) {
    Glyph glyph;
    glyph.id = id;
    int minx = 0, maxx = 0, miny = 0, maxy = 0;
    TTF_GlyphMetrics32(text.font(size), static_cast<Uint32>(id), &minx, &maxx, &miny, &maxy, &glyph.advance);
    SDL_Surface* body =
        TTF_RenderGlyph32_Blended(text.font(size), static_cast<Uint32>(id), {255, 255, 255, 255});
    SDL_Surface* rim =
        TTF_RenderGlyph32_Blended(text.font(size, border), static_cast<Uint32>(id), {30, 20, 40, 255});
    if (body && rim) {
        Canvas whole(rim->w, rim->h);
        whole.blit(rim, 0, 0);
        // The rim extends border pixels beyond the body on the left and top, so the body moves in
        // by that much to sit centred.
        whole.blit(body, border, border);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        if (inkBounds(whole, x0, y0, x1, y1)) {
            glyph.image = std::make_unique<Canvas>(x1 - x0 + 1, y1 - y0 + 1);
            glyph.image->blit(whole.surface(), -x0, -y0);
            // Offsets are relative to the plain glyph: with border 2, ink starting at column 0
            // gives -2 and ink starting at column 5 gives 3.
            glyph.xoffset = x0 - border;
            glyph.yoffset = y0 - border;
        }
    }
    // SDL_FreeSurface accepts null, so this also covers a rendering that failed.
    SDL_FreeSurface(body);
    SDL_FreeSurface(rim);
    return glyph;
}

}  // namespace

std::string writeBitmapFont(const BitmapFontRecipe& recipe, const std::string& fontFile,
                            const std::string& resDir) {
    TextPainter text(fontFile);
    // Integer division: size 72 gives 3, while size 20 would give 0 and is raised to 1.
    const int border = std::max(1, recipe.size / 24);
    if (!text.font(recipe.size) || !text.font(recipe.size, border)) return "cannot open font " + fontFile;
    std::vector<Glyph> glyphs;
    std::vector<PackedRect> sizes;
    for (int id = 32; id <= 126; ++id) {
        glyphs.push_back(renderGlyph(text, id, recipe.size, border));
        if (glyphs.back().image)
            sizes.push_back({0, 0, glyphs.back().image->width(), glyphs.back().image->height()});
    }
    const PackResult packed = packShelves(sizes);
    if (!packed.ok()) return packed.error;
    Canvas page(packed.width, packed.height);
    const std::string pageName = fileNameOf(bitmapFontPageOf(recipe));
    std::ostringstream fnt;
    TTF_Font* face = text.font(recipe.size);
    fnt << "info face=\"" << stemOf(recipe.from) << "\" size=" << recipe.size
        << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=2,2\n"
        << "common lineHeight=" << TTF_FontHeight(face) << " base=" << TTF_FontAscent(face)
        << " scaleW=" << packed.width << " scaleH=" << packed.height << " pages=1 packed=0\n"
        << "page id=0 file=\"" << pageName << "\"\n"
        << "chars count=" << glyphs.size() << "\n";
    // Advances only for glyphs with an image, since blanks added nothing to sizes; this relies on
    // packed.rects keeping the order of sizes. Blanks still get a char line, for their advance.
    size_t next = 0;
    for (const Glyph& g : glyphs) {
        PackedRect r;
        if (g.image) {
            r = packed.rects[next++];
            page.blit(g.image->surface(), r.x, r.y);
        }
        fnt << "char id=" << g.id << " x=" << r.x << " y=" << r.y << " width=" << r.w << " height=" << r.h
            << " xoffset=" << g.xoffset << " yoffset=" << g.yoffset << " xadvance=" << g.advance
            << " page=0 chnl=15\n";
    }
    // The description is written only once the page has been saved.
    std::string error = writePicture(resDir + "/" + bitmapFontPageOf(recipe), page);
    return error.empty() ? writeBytes(resDir + "/" + recipe.name, fnt.str()) : error;
}

}  // namespace assets
