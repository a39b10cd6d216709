/*
 * Appends JSON to one string as the calls arrive, with a stack of flags, one per open container,
 * that tells whether a comma is due. Keys and values pass through beforeValue first, so separators
 * are decided in one place. Nesting is not checked: an end call needs a matching begin, as it pops
 * the stack.
 */
#include "util/JsonOut.h"

#include <cstdio>

namespace slotsrv {

void JsonOut::beforeValue() {
    // A value right after its key takes no comma; the key already placed the one for the whole
    // member.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!hasItems_.empty()) {
        if (hasItems_.back()) text_ += ',';
        hasItems_.back() = true;
    }
}

void JsonOut::quoted(const char* text) {
    text_ += '"';
    for (const char* c = text; *c; ++c) {
        // Unsigned, so that UTF-8 bytes from 0x80 up don't compare as negative and get escaped as
        // control characters.
        const unsigned char u = static_cast<unsigned char>(*c);
        if (u == '"' || u == '\\') {
            text_ += '\\';
            text_ += char(u);
        } else if (u < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", unsigned(u));
            text_ += escape;
        } else {
            text_ += char(u);
        }
    }
    text_ += '"';
}

JsonOut& JsonOut::beginObject() {
    beforeValue();
    text_ += '{';
    hasItems_.push_back(false);
    return *this;
}

JsonOut& JsonOut::endObject() {
    text_ += '}';
    hasItems_.pop_back();
    return *this;
}

JsonOut& JsonOut::beginArray() {
    beforeValue();
    text_ += '[';
    hasItems_.push_back(false);
    return *this;
}

JsonOut& JsonOut::endArray() {
    text_ += ']';
    hasItems_.pop_back();
    return *this;
}

JsonOut& JsonOut::key(const char* name) {
    beforeValue();
    quoted(name);
    text_ += ':';
    afterKey_ = true;
    return *this;
}

JsonOut& JsonOut::value(int64_t number) {
    beforeValue();
    text_ += std::to_string(number);
    return *this;
}

JsonOut& JsonOut::value(bool flag) {
    beforeValue();
    text_ += flag ? "true" : "false";
    return *this;
}

JsonOut& JsonOut::value(const char* text) {
    beforeValue();
    quoted(text);
    return *this;
}

}  // namespace slotsrv
