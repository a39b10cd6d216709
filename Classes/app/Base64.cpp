/*
 * Turns bytes into padded Base64 text and back. Both directions pack 24 bits into a 32-bit group,
 * the encoder from three bytes and the decoder from four characters. No mutable state is shared,
 * so calls need no particular order.
 */
#include "app/Base64.h"

#include <cstdint>

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// -1 for every byte outside the alphabet ("=" included).
int sextet(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

size_t base64EncodedLength(size_t length) {
    // Rounds up to whole groups: 4 bytes give 6 / 3 * 4 = 8 characters.
    return (length + 2) / 3 * 4;
}

std::string encodeDataText(const unsigned char* bytes, size_t length) {
    std::string text;
    text.reserve(base64EncodedLength(length));
    for (size_t i = 0; i < length; i += 3) {
        const size_t count = length - i < 3 ? length - i : 3;
        uint32_t group = uint32_t(bytes[i]) << 16;
        if (count > 1) group |= uint32_t(bytes[i + 1]) << 8;
        if (count > 2) group |= bytes[i + 2];
        // count bytes fill count + 1 characters and "=" fills the rest: the single byte 0x4D gives
        // "TQ==".
        for (size_t k = 0; k < 4; ++k) text += k <= count ? kAlphabet[(group >> (18 - 6 * k)) & 0x3f] : '=';
    }
    return text;
}

std::string decodeDataText(const std::string& text) {
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3 + 2);
    uint32_t group = 0;
    int filled = 0;
    for (unsigned char c : text) {
        const int value = sextet(c);
        if (value < 0) break;
        group = (group << 6) | uint32_t(value);
        if (++filled == 4) {
            bytes += char(group >> 16);
            bytes += char(group >> 8);
            bytes += char(group);
            group = 0;
            filled = 0;
        }
    }
    // A partial group of n characters carries n - 1 whole bytes.
    group <<= 6 * (4 - filled);
    // With filled at 3, the shift above puts the 18 bits at the top of the 24, and two bytes come
    // out.
    for (int k = 0; k + 1 < filled; ++k) bytes += char(group >> (16 - 8 * k));
    return bytes;
}
