/*
 * Reads XML property lists through pugixml into a tree of PlistValue, and parses points, sizes and
 * rectangles written as text in braces. Both loaders pass their document to fromDocument, which
 * finds the top element and has convert build the tree recursively. Integers and reals keep their
 * source text; numberFor converts it when asked.
 */
#include "engine/render/PropertyList.h"

#include <pugixml.hpp>

#include <cstdlib>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Bounds the recursion in convert; the top element is depth 0, so 65 nested levels pass and one
// more fails the whole list.
constexpr int kMaxDepth = 64;

bool convert(const pugi::xml_node& node, PlistValue& out, int depth) {
    if (depth > kMaxDepth) return false;
    const std::string name = node.name();
    if (name == "dict") {
        out.type = PlistValue::Type::Dict;
        std::string key;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            // Skips nodes such as comments, which may stand between a key and its value.
            if (child.type() != pugi::node_element) continue;
            if (std::string(child.name()) == "key") {
                // Held until the next value element, which is stored under it.
                key = child.text().get();
                continue;
            }
            PlistValue value;
            if (!convert(child, value, depth + 1)) return false;
            out.entries.emplace_back(key, std::move(value));
        }
    } else if (name == "array") {
        out.type = PlistValue::Type::Array;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            PlistValue value;
            if (!convert(child, value, depth + 1)) return false;
            out.items.push_back(std::move(value));
        }
    } else if (name == "true" || name == "false") {
        out.type = PlistValue::Type::Bool;
        out.boolean = name == "true";
    } else {
        // Any other element, such as date or data, is kept as a String with its text.
        out.type = name == "integer" ? PlistValue::Type::Integer
                   : name == "real"  ? PlistValue::Type::Real
                                     : PlistValue::Type::String;
        out.text = node.text().get();
    }
    return true;
}

// Pulls up to `count` numbers out of a brace-and-comma text.
int scanNumbers(const std::string& text, float* values, int count) {
    // Braces, commas and spaces are stepped over, so "{{2,4},{30,40}}" gives 2, 4, 30, 40.
    // Scanning stops once count values are found.
    int found = 0;
    const char* p = text.c_str();
    while (*p && found < count) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            const float v = std::strtof(p, &end);
            // A lone sign or dot starts no number and strtof does not advance; stepping on by hand
            // keeps the loop from hanging.
            if (end == p) {
                ++p;
                continue;
            }
            values[found++] = v;
            p = end;
        } else {
            ++p;
        }
    }
    return found;
}

bool fromDocument(const pugi::xml_document& doc, const pugi::xml_parse_result& parsed,
                  const std::string& source, PlistValue& out) {
    // Cleared first so a reused value keeps no old entries, and again when convert fails, since it
    // may have built part of the tree.
    out = PlistValue();
    if (!parsed) {
        log("PropertyList: cannot read \"%s\": %s", source.c_str(), parsed.description());
        return false;
    }
    pugi::xml_node root = doc.child("plist");
    // Without a plist wrapper the document's own first element serves as the top, so a bare dict
    // loads as well.
    pugi::xml_node top = root ? root.first_child() : doc.first_child();
    while (top && top.type() != pugi::node_element) top = top.next_sibling();
    if (!top || !convert(top, out, 0)) {
        log("PropertyList: no usable property list in \"%s\"", source.c_str());
        out = PlistValue();
        return false;
    }
    return true;
}

}  // namespace

// Entries keep document order and are searched in turn; with a repeated key the first one wins.
const PlistValue* PlistValue::find(const std::string& key) const {
    for (const auto& entry : entries) {
        if (entry.first == key) return &entry.second;
    }
    return nullptr;
}

// Integers and reals come back as written, so 12 gives "12"; containers and booleans give the
// fallback.
std::string PlistValue::stringFor(const std::string& key, const std::string& fallback) const {
    const PlistValue* v = find(key);
    return (v && v->type != Type::Dict && v->type != Type::Array && v->type != Type::Bool) ? v->text
                                                                                           : fallback;
}

float PlistValue::numberFor(const std::string& key, float fallback) const {
    const PlistValue* v = find(key);
    if (!v) return fallback;
    if (v->type == Type::Bool) return v->boolean ? 1.0f : 0.0f;
    if (v->type == Type::Dict || v->type == Type::Array) return fallback;
    char* end = nullptr;
    const float number = std::strtof(v->text.c_str(), &end);
    // Nothing consumed means no number, hence the fallback. Trailing text is ignored: "3px" gives
    // 3.
    return end == v->text.c_str() ? fallback : number;
}

bool PlistValue::boolFor(const std::string& key, bool fallback) const {
    const PlistValue* v = find(key);
    if (!v) return fallback;
    if (v->type == Type::Bool) return v->boolean;
    // The fallback travels through numberFor as 1 or 0, so text like "yes" returns it unchanged,
    // while "2" is true.
    return numberFor(key, fallback ? 1.0f : 0.0f) != 0.0f;
}

bool parsePropertyList(const std::string& xml, PlistValue& out) {
    pugi::xml_document doc;
    return fromDocument(doc, doc.load_buffer(xml.data(), xml.size()), "text", out);
}

bool loadPropertyList(const std::string& fullPath, PlistValue& out) {
    pugi::xml_document doc;
    return fromDocument(doc, doc.load_file(fullPath.c_str()), fullPath, out);
}

// On failure out is left untouched, as in the two functions below; numbers beyond those needed are
// ignored.
bool parsePlistPoint(const std::string& text, Vec2& out) {
    float v[2];
    if (scanNumbers(text, v, 2) != 2) return false;
    out = Vec2(v[0], v[1]);
    return true;
}

bool parsePlistSize(const std::string& text, Size& out) {
    float v[2];
    if (scanNumbers(text, v, 2) != 2) return false;
    out = Size(v[0], v[1]);
    return true;
}

// Takes x, y, width, height in that order; fewer than four numbers fail.
bool parsePlistRect(const std::string& text, Rect& out) {
    float v[4];
    if (scanNumbers(text, v, 4) != 4) return false;
    out = Rect(v[0], v[1], v[2], v[3]);
    return true;
}

}  // namespace engine
