// Standard Base64 (RFC 4648 alphabet, "=" padding): the receipt encoding of the verification request.
#pragma once

#include <cstddef>
#include <string>

std::string encodeDataText(const unsigned char* bytes, size_t length);
inline std::string encodeDataText(const std::string& bytes) {
    return encodeDataText(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// Decodes groups of four characters, stopping at the first "=" or at the first character outside the
// alphabet; a final partial group of n characters gives n - 1 bytes.
std::string decodeDataText(const std::string& text);

// Characters the encoding of `length` bytes takes (a multiple of 4).
size_t base64EncodedLength(size_t length);
