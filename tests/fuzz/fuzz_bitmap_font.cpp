// Fuzzes the engine's bitmap-font (".fnt" text) reader: lines of tags and key=value fields whose
// numbers become glyph ids, pages and kerning pairs (the sanitizers catch a conversion out of range).
#include <cstdint>
#include <string>

#include "engine/render/BMFontConfiguration.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::BMFontConfiguration font;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!engine::BMFontConfiguration::parse(text, "/fuzz/", font)) return 0;
    unsigned previous = 0;
    for (const auto& entry : font.glyphs) {
        (void)font.glyph(entry.first);
        (void)font.kerningBetween(previous, entry.first);
        previous = entry.first;
    }
    return 0;
}
