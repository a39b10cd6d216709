// Base64 with caller-supplied buffers; the same codec as encodeDataText / decodeDataText.
#pragma once

#include <cstddef>

class CBase64 {
  public:
    // Writes the encoding and a terminating zero; false (nothing written) when `outSize` is shorter
    // than 4 * ceil(length / 3) + 1. `written` gets the characters before the zero.
    static bool Encode(const unsigned char* in, size_t length, char* out, size_t outSize, size_t* written);
    // Decodes as decodeDataText does; false (nothing written) when the bytes do not fit in `outSize`.
    static bool Decode(const char* in, size_t length, unsigned char* out, size_t outSize, size_t* written);
};
