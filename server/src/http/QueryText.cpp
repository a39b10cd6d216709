/*
 * Splits the text at '&' and each pair at its first '=', and decodes only afterwards, so an
 * escaped %26 or %3D stays inside its name or value.
 */
#include "http/QueryText.h"

namespace slotsrv {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string percentDecode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Needs two characters after the '%': "%41" gives 4 * 16 + 1 = 65, 'A', while "%4" at the
        // end or "%zz" is copied unchanged.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out.push_back(char(high * 16 + low));
                i += 2;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

void parseQueryText(const std::string& text, Params& out) {
    size_t begin = 0;
    while (begin <= text.size()) {
        size_t end = text.find('&', begin);
        if (end == std::string::npos) end = text.size();
        const std::string pair = text.substr(begin, end - begin);
        if (!pair.empty()) {
            // "a=b=c" gives a the value "b=c"; "a" alone gets an empty value.
            const size_t eq = pair.find('=');
            const std::string name = percentDecode(pair.substr(0, eq));
            const std::string value =
                eq == std::string::npos ? std::string() : percentDecode(pair.substr(eq + 1));
            out.emplace(name, value);
        }
        begin = end + 1;
    }
}

}  // namespace slotsrv
