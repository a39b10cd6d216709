// Sections: query values; JSON members.
#include "network/LogMask.h"

#include <json/value.h>

#include <cstring>

#include "network/JsonAccess.h"

namespace LogMask {

// --- query values --------------------------------------------------------------------------------

std::string maskQueryValues(const std::string& url, std::initializer_list<const char*> names) {
    const size_t query = url.find('?');
    if (query == std::string::npos) return url;
    std::string masked = url.substr(0, query + 1);
    size_t pos = query + 1;
    while (pos <= url.size()) {
        size_t end = url.find('&', pos);
        if (end == std::string::npos) end = url.size();
        const std::string pair = url.substr(pos, end - pos);
        const size_t equals = pair.find('=');
        const std::string name = pair.substr(0, equals);
        bool secret = false;
        for (const char* candidate : names) secret = secret || name == candidate;
        masked += secret && equals != std::string::npos ? name + "=" + kMask : pair;
        if (end < url.size()) masked += '&';
        pos = end + 1;
    }
    return masked;
}

// --- JSON members --------------------------------------------------------------------------------

namespace {

constexpr size_t kNone = std::string::npos;

// One past the closing quote of the string literal that opens at `begin`; kNone when unterminated.
size_t stringEnd(const std::string& text, size_t begin) {
    for (size_t i = begin + 1; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
        } else if (text[i] == '"') {
            return i + 1;
        }
    }
    return kNone;
}

size_t skipBlanks(const std::string& text, size_t pos) {
    while (pos < text.size() && std::strchr(" \t\r\n", text[pos]) && text[pos] != '\0') ++pos;
    return pos;
}

// One past the number, true, false or null that starts at `pos`.
size_t scalarEnd(const std::string& text, size_t pos) {
    while (pos < text.size() && !std::strchr(",]} \t\r\n", text[pos])) ++pos;
    return pos;
}

// The text with the value of every member spelled `"name"` replaced by the quoted mask; containers
// under that name are left to the scan, which masks their own members of that name.
std::string maskMembersInText(const std::string& text, const char* name) {
    const std::string key = std::string("\"") + name + "\"";
    std::string masked;
    size_t copied = 0;
    size_t pos = 0;
    while ((pos = text.find('"', pos)) != kNone) {
        const size_t end = stringEnd(text, pos);
        if (end == kNone) break;
        const size_t colon = skipBlanks(text, end);
        const bool isKey = colon < text.size() && text[colon] == ':';
        if (!isKey || text.compare(pos, end - pos, key) != 0) {
            pos = end;
            continue;
        }
        const size_t value = skipBlanks(text, colon + 1);
        if (value >= text.size()) break;
        if (text[value] == '{' || text[value] == '[') {
            pos = value;
            continue;
        }
        const size_t valueEnd = text[value] == '"' ? stringEnd(text, value) : scalarEnd(text, value);
        if (valueEnd == kNone) break;
        masked.append(text, copied, value - copied);
        masked += std::string("\"") + kMask + "\"";
        copied = valueEnd;
        pos = valueEnd;
    }
    masked.append(text, copied, kNone);
    return masked;
}

// True when `text` parses and its top-level member `name`, if any, holds the mask.
bool topLevelMasked(const std::string& text, const char* name) {
    Json::Value check;
    if (!JsonAccess::parse(text, check)) return false;
    return !JsonAccess::has(check, name) || JsonAccess::readText(check, name) == kMask;
}

}  // namespace

std::string maskJsonMember(const Json::Value& root, const std::string& body, const char* name) {
    const std::string masked = maskMembersInText(body, name);
    if (topLevelMasked(masked, name)) return masked;
    // A spelling the scan does not know (escaped letters in the key): write the answer out again.
    Json::Value copy = root;
    if (copy.isObject()) copy[name] = kMask;
    return JsonAccess::compactText(copy);
}

}  // namespace LogMask
