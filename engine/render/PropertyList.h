// XML property lists (atlases, particle systems) read into a small value tree.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

struct PlistValue {
    enum class Type { None, String, Integer, Real, Bool, Dict, Array };

    Type type = Type::None;
    std::string text;  // content of a string, integer or real
    bool boolean = false;
    std::vector<std::pair<std::string, PlistValue>> entries;  // dictionary, in file order
    std::vector<PlistValue> items;                            // array

    // The entry of a dictionary, or null.
    const PlistValue* find(const std::string& key) const;
    std::string stringFor(const std::string& key, const std::string& fallback = "") const;
    // Numbers may be written as integer, real or string; a bool reads as 0 or 1.
    float numberFor(const std::string& key, float fallback = 0) const;
    bool boolFor(const std::string& key, bool fallback = false) const;
};

// False (with one logged line) when the text is not a property list; nesting deeper than 64 is refused.
bool parsePropertyList(const std::string& xml, PlistValue& out);
bool loadPropertyList(const std::string& fullPath, PlistValue& out);

// "{x,y}", "{w,h}", "{{x,y},{w,h}}"; false when the text has too few numbers.
bool parsePlistPoint(const std::string& text, Vec2& out);
bool parsePlistSize(const std::string& text, Size& out);
bool parsePlistRect(const std::string& text, Rect& out);

}  // namespace engine
