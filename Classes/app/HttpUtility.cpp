/*
 * Encodes byte by byte, so a multi-byte UTF-8 character becomes several %XX groups.
 */
#include "app/HttpUtility.h"

std::string HttpUtility::URLEncode(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    // Worst case: every byte grows to three characters.
    encoded.reserve(text.size() * 3);
    for (unsigned char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (plain) {
            encoded += char(c);
        } else {
            encoded += '%';
            // High half first: a space (0x20) becomes "%20".
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0x0f];
        }
    }
    return encoded;
}
