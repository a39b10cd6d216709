/*
 * Turns the text form of a bitmap font into page, glyph and kerning tables and keeps parsed fonts
 * for the life of the process. parse reads the text line by line: splitLine cuts a line into a tag
 * and a field map, and number and index convert the fields. cached puts a file lookup and a map
 * keyed by full path in front of parse. glyph and kerningBetween then look things up in the
 * finished tables.
 */
#include "engine/render/BMFontConfiguration.h"

#include <cstdlib>
#include <memory>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"

namespace engine {
namespace {

using Fields = std::map<std::string, std::string>;

// `tag key=value key="quoted value" ...`
std::string splitLine(const std::string& line, Fields& fields) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos) return std::string();
    // A bare tag leaves tagEnd at npos: substr then takes the rest of the line and the field loop
    // is skipped.
    const size_t tagEnd = line.find_first_of(" \t", i);
    const std::string tag = line.substr(i, tagEnd - i);
    i = tagEnd;
    while (i != std::string::npos && i < line.size()) {
        i = line.find_first_not_of(" \t\r", i);
        if (i == std::string::npos) break;
        const size_t eq = line.find('=', i);
        if (eq == std::string::npos) break;
        const std::string key = line.substr(i, eq - i);
        size_t valueStart = eq + 1;
        size_t valueEnd;
        // Quotes let a value hold spaces: file="my font.png" yields my font.png. Without a closing
        // quote the value runs to the end of the line, and i lands past the end, which the loop
        // condition catches.
        if (valueStart < line.size() && line[valueStart] == '"') {
            ++valueStart;
            valueEnd = line.find('"', valueStart);
            if (valueEnd == std::string::npos) valueEnd = line.size();
            i = valueEnd + 1;
        } else {
            valueEnd = line.find_first_of(" \t\r", valueStart);
            if (valueEnd == std::string::npos) valueEnd = line.size();
            i = valueEnd;
        }
        fields[key] = line.substr(valueStart, valueEnd - valueStart);
    }
    return tag;
}

// A missing field reads as 0, so a char line without "page" lands on page 0.
float number(const Fields& fields, const char* key) {
    auto found = fields.find(key);
    return found == fields.end() ? 0.0f : std::strtof(found->second.c_str(), nullptr);
}

constexpr float kLastCodepoint = 0x10FFFF;
constexpr float kLastPage = 255;

// A field as a whole number in 0..`last`; false when it is outside that (or not a number), since
// converting such a float is undefined.
bool index(const Fields& fields, const char* key, float last, unsigned& out) {
    const float value = number(fields, key);
    // Written as a negated range so that NaN, which fails both comparisons, is refused too. A
    // fraction passes and is cut: 65.9 becomes 65.
    if (!(value >= 0 && value <= last)) return false;
    out = static_cast<unsigned>(value);
    return true;
}

}  // namespace

// Fills out in place without clearing it, so pass a fresh object. After a false return it may hold
// part of a font.
bool BMFontConfiguration::parse(const std::string& text, const std::string& directory,
                                BMFontConfiguration& out) {
    std::istringstream lines(text);
    std::string line;
    bool haveCommon = false;
    while (std::getline(lines, line)) {
        Fields f;
        const std::string tag = splitLine(line, f);
        if (tag == "common") {
            haveCommon = true;
            out.lineHeight = number(f, "lineHeight");
            out.base = number(f, "base");
        } else if (tag == "page") {
            unsigned id = 0;
            if (!index(f, "id", kLastPage, id)) continue;
            // Page lines may come in any order: id 2 first makes three entries, with 0 and 1 empty
            // until their own lines arrive. The limit on id keeps this at 256 entries or fewer.
            if (out.pages.size() <= id) out.pages.resize(id + 1);
            // The directory is joined as it stands, with no separator added.
            out.pages[id] = directory + f["file"];
        } else if (tag == "char") {
            // A glyph that is no code point or names no possible page could never be drawn.
            unsigned id = 0, page = 0;
            if (!index(f, "id", kLastCodepoint, id) || !index(f, "page", kLastPage, page)) continue;
            BMFontGlyph g;
            g.rect = Rect(number(f, "x"), number(f, "y"), number(f, "width"), number(f, "height"));
            g.xOffset = number(f, "xoffset");
            g.yOffset = number(f, "yoffset");
            g.xAdvance = number(f, "xadvance");
            g.page = static_cast<int>(page);
            out.glyphs[id] = g;
        } else if (tag == "kerning") {
            unsigned first = 0, second = 0;
            if (!index(f, "first", kLastCodepoint, first) || !index(f, "second", kLastCodepoint, second))
                continue;
            // The pair is ordered, so (65, 86) and (86, 65) are separate entries.
            out.kerning[std::make_pair(first, second)] = number(f, "amount");
        }
    }
    return haveCommon && !out.glyphs.empty();
}

// A failure is not remembered, so the next call for that path tries and logs again. Entries are
// not removed, so a returned pointer stays valid.
const BMFontConfiguration* BMFontConfiguration::cached(const std::string& fullPath) {
    static std::map<std::string, std::unique_ptr<BMFontConfiguration>> cache;  // process-wide
    auto found = cache.find(fullPath);
    if (found != cache.end()) return found->second.get();
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(fullPath)) {
        log("LabelBMFont: no font file \"%s\"", fullPath.c_str());
        return nullptr;
    }
    auto config = std::make_unique<BMFontConfiguration>();
    if (!parse(files->getStringFromFile(fullPath), FileUtils::directoryOf(fullPath), *config)) {
        log("LabelBMFont: \"%s\" is not a text bitmap font", fullPath.c_str());
        return nullptr;
    }
    return cache.emplace(fullPath, std::move(config)).first->second.get();
}

const BMFontGlyph* BMFontConfiguration::glyph(unsigned codepoint) const {
    auto found = glyphs.find(codepoint);
    return found == glyphs.end() ? nullptr : &found->second;
}

// An unlisted pair gives 0, which can be added to an advance without a check.
float BMFontConfiguration::kerningBetween(unsigned first, unsigned second) const {
    auto found = kerning.find(std::make_pair(first, second));
    return found == kerning.end() ? 0.0f : found->second;
}

}  // namespace engine
