// Sections: pictures - atlases - bitmap font - sound - fixture.
#include "MediaFixtures.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/services/FileUtils.h"

namespace engine::testing {

// An absolute path to a font installed on the system. Without it writeBitmapFont returns false,
// and fixtures that assert on that result fail in SetUp.
const char* const kTestFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// ---- pictures ----

namespace {

SDL_Surface* newSurface(int w, int h) {
    // In this format a pixel read as a uint32_t is 0xAARRGGBB, so values from a PixelFunction are
    // stored without conversion. The result is null when SDL cannot create the surface.
    return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
}

uint32_t* rowOf(SDL_Surface* s, int y) {
    // The pitch is counted in bytes and may exceed width * 4, so the row offset is added to a byte
    // pointer before the cast to pixels. Row 0 is the top of the picture.
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
}

// Takes ownership of the surface and frees it whether or not the write succeeds, so callers must
// not touch it afterwards. A null surface gives false.
bool save(SDL_Surface* s, const std::string& path) {
    const bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// Writes the nested brace form used in the plist: a Rect at (10, 0) of size 10 x 10 becomes
// "{{10,0},{10,10}}".
std::string rectText(const Rect& r) {
    std::ostringstream out;
    out << "{{" << r.origin.x << "," << r.origin.y << "},{" << r.size.width << "," << r.size.height << "}}";
    return out.str();
}

std::string pairText(float a, float b) {
    std::ostringstream out;
    out << "{" << a << "," << b << "}";
    return out.str();
}

}  // namespace

bool writePng(const std::string& path, int width, int height, const PixelFunction& pixel) {
    SDL_Surface* s = newSurface(width, height);
    if (!s) return false;
    for (int y = 0; y < height; ++y) {
        // Every pixel is assigned, from the top row down, so the surface needs no clearing first.
        for (int x = 0; x < width; ++x) rowOf(s, y)[x] = pixel(x, y);
    }
    return save(s, path);
}

bool writeSolidPng(const std::string& path, int width, int height, uint32_t argb) {
    return writePng(path, width, height, [argb](int, int) { return argb; });
}

// ---- atlases ----

bool writeAtlas(const std::string& dir, const std::string& plist, const std::string& textureFileName,
                const std::string& pngFile, int width, int height, const std::vector<AtlasFrame>& frames) {
    SDL_Surface* s = newSurface(width, height);
    if (!s) return false;
    // Texture areas that no frame covers stay fully transparent.
    SDL_memset(s->pixels, 0, static_cast<size_t>(s->pitch) * static_cast<size_t>(height));
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        << "<plist version=\"1.0\"><dict><key>frames</key><dict>\n";
    for (const AtlasFrame& f : frames) {
        const int x0 = static_cast<int>(f.rect.origin.x);
        const int y0 = static_cast<int>(f.rect.origin.y);
        const int w = static_cast<int>(f.rect.size.width);
        const int h = static_cast<int>(f.rect.size.height);
        for (int py = 0; py < h; ++py) {
            for (int px = 0; px < w; ++px) {
                // A turned frame is stored a quarter turn clockwise: picture (px, py) lands at
                // region column (h - 1 - py), row px.
                const int tx = f.rotated ? x0 + (h - 1 - py) : x0 + px;
                // For a turned 4 x 2 picture at (10, 0), pixel (0, 0) lands at (11, 0) and (3, 1)
                // at (10, 3), so the region is 2 wide and 4 tall although the rect keeps the size
                // 4 x 2.
                const int ty = f.rotated ? y0 + px : y0 + py;
                // Pixels outside the texture are dropped, so a frame may reach over its edge
                // without writing past the surface. The frame's pixel function must be set, as
                // calling an empty std::function throws.
                if (tx >= 0 && ty >= 0 && tx < width && ty < height) rowOf(s, ty)[tx] = f.pixel(px, py);
            }
        }
        // Only the width decides: a source width of 0 means the frame was not trimmed, and the
        // rect's own size is written.
        const Size source = f.sourceSize.width > 0 ? f.sourceSize : f.rect.size;
        // Names go into the XML as they are, without escaping, so they must not contain characters
        // such as & or <.
        xml << "<key>" << f.name << "</key><dict>"
            << "<key>frame</key><string>" << rectText(f.rect) << "</string>"
            << "<key>offset</key><string>" << pairText(f.offset.x, f.offset.y) << "</string>"
            << "<key>rotated</key>" << (f.rotated ? "<true/>" : "<false/>")
            << "<key>sourceColorRect</key><string>" << rectText(Rect(Vec2(), f.rect.size)) << "</string>"
            << "<key>sourceSize</key><string>" << pairText(source.width, source.height) << "</string>"
            << "</dict>\n";
    }
    xml << "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
        << "<key>textureFileName</key><string>" << textureFileName << "</string>"
        << "<key>size</key><string>" << pairText(static_cast<float>(width), static_cast<float>(height))
        << "</string></dict></dict></plist>\n";
    // The names are joined with no separator, so dir has to end in a slash.
    std::ofstream out(dir + plist);
    out << xml.str();
    return out.good() && save(s, dir + pngFile);
}

// ---- bitmap font ----

bool writeBitmapFont(const std::string& dir, const std::string& fntFile, int pixelSize) {
    // Starts SDL_ttf only if nobody has done so yet, and leaves it running for later users.
    if (!TTF_WasInit() && TTF_Init() != 0) return false;
    TTF_Font* font = TTF_OpenFont(kTestFont, pixelSize);
    if (!font) return false;
    // A cell is twice the font size in each direction, and 95 characters in 16 columns need 6
    // rows. At size 20 that makes cells of 40 and a page of 640 x 240.
    const int cell = pixelSize * 2;
    const int columns = 16;
    const int pageW = cell * columns;
    const int pageH = cell * 6;
    SDL_Surface* page = newSurface(pageW, pageH);
    SDL_memset(page->pixels, 0, static_cast<size_t>(page->pitch) * static_cast<size_t>(pageH));
    // Swaps the extension, so "digits.fnt" names "digits.png" as its page. The .fnt name must
    // contain a dot for this to replace anything.
    const std::string pageFile = fntFile.substr(0, fntFile.find_last_of('.')) + ".png";
    std::ostringstream fnt;
    fnt << "info face=\"Test\" size=" << pixelSize << "\n"
        << "common lineHeight=" << TTF_FontLineSkip(font) << " base=" << TTF_FontAscent(font)
        << " scaleW=" << pageW << " scaleH=" << pageH << " pages=1\n"
        << "page id=0 file=\"" << pageFile << "\"\n"
        << "chars count=95\n";
    for (int c = 32; c < 127; ++c) {
        // Cells are filled row by row from the space character on. 'A' is 65, so its index is 33,
        // which is column 1 of row 2, and at size 20 its cell starts at (40, 80).
        const int index = c - 32;
        const int cx = (index % columns) * cell;
        const int cy = (index / columns) * cell;
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        TTF_GlyphMetrics(font, static_cast<Uint16>(c), &minx, &maxx, &miny, &maxy, &advance);
        SDL_Surface* glyph =
            TTF_RenderGlyph_Blended(font, static_cast<Uint16>(c), SDL_Color{255, 255, 255, 255});
        // The space keeps a size of 0 x 0 and nothing is drawn for it, but its entry is still
        // written because its advance moves the text on.
        int w = 0, h = 0;
        if (glyph && c != ' ') {
            // Limiting the size to the cell keeps a large glyph from running into its neighbours.
            w = std::min(glyph->w, cell);
            h = std::min(glyph->h, cell);
            SDL_Rect dst{cx, cy, w, h};
            // Copies the glyph's pixels together with their alpha. Blending them onto the
            // transparent black page would darken the colour of the soft edges.
            SDL_SetSurfaceBlendMode(glyph, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(glyph, nullptr, page, &dst);
        }
        if (glyph) SDL_FreeSurface(glyph);
        fnt << "char id=" << c << " x=" << cx << " y=" << cy << " width=" << w << " height=" << h
            << " xoffset=0 yoffset=0 xadvance=" << advance << " page=0\n";
    }
    // One made-up pair, 'A' then 'V', gives the label tests a known amount to check, whatever
    // kerning the real font has.
    fnt << "kerning first=65 second=86 amount=-3\n";
    TTF_CloseFont(font);
    std::ofstream out(dir + fntFile);
    out << fnt.str();
    return out.good() && save(page, dir + pageFile);
}

// ---- sound ----

bool writeWav(const std::string& path, int milliseconds) {
    const uint32_t rate = 22050;
    // The division drops the fraction: 50 ms gives 1102 samples, and so 2204 data bytes. The
    // product before it fits in 32 bits up to 194783 ms.
    const uint32_t samples = rate * static_cast<uint32_t>(milliseconds) / 1000;
    const uint32_t dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    // Both helpers write the bytes in the host's order. WAV fields are little-endian, so the
    // header is right on little-endian hosts.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // This size counts what follows the field: 4 bytes for "WAVE", 8 + 16 for the format chunk and
    // 8 for the data chunk's header make 36, plus the samples.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    // The format chunk is 16 bytes long: PCM, one channel, the sample rate, bytes per second, 2
    // bytes per sample frame and 16 bits per sample. The order and width of these writes are the
    // file layout.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (uint32_t i = 0; i < samples; ++i) {
        // A 440 Hz sine with a peak of 8000, well inside the 16-bit range. It passes through
        // int16_t because converting a negative floating-point value straight to an unsigned type
        // is undefined.
        u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440 * i / rate))));
    }
    return out.good();
}

// ---- fixture ----

void MediaTest::SetUp() {
    EngineTest::SetUp();
    // Lets tests load the files they write by bare name. The base SetUp runs first, and derived
    // fixtures call this method before they write or load anything.
    FileUtils::getInstance()->addSearchPath(writableDir(), true);
}

SoftwareRenderer& MediaTest::render(int width, int height) {
    // Replaces the renderer of the previous call, so a reference returned earlier is no longer
    // valid. The scene is visited directly and time does not move: tests that need motion call
    // step() or advance() first.
    frame_ = SoftwareRenderer::create(width, height);
    // The background is opaque black, so a pixel nothing was drawn on reads 0xFF000000. That is
    // also the whole picture when no scene is running.
    frame_->beginFrame(Color4B(0, 0, 0, 255));
    if (Scene* root = scene()) root->visit(*frame_, AffineTransform::identity());
    frame_->endFrame();
    return *frame_;
}

uint32_t MediaTest::designPixel(float x, float y) const {
    // Needs an earlier render(), because frame_ is null until then. The letterbox turns design
    // points into pixels of that frame, and floor sends a slightly negative coordinate to -1,
    // where a plain cast would give pixel 0.
    const Vec2 p = frame_->getLetterbox().toPixels(Vec2(x, y));
    return frame_->pixelAt(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
}

int colorDistance(uint32_t a, uint32_t b) {
    int worst = 0;
    // Visits blue, green and red and leaves out alpha. For 0xFF102030 and 0xFF152010 the
    // differences are 32, 0 and 5, so the result is 32. The casts to int keep a negative
    // difference from wrapping around.
    for (int shift = 0; shift < 24; shift += 8) {
        worst = std::max(
            worst, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    }
    return worst;
}

}  // namespace engine::testing
