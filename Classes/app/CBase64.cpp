/*
 * Copies the string codec's results into caller-supplied buffers, checking the size before the
 * first write.
 */
#include "app/CBase64.h"

#include <cstring>
#include <string>

#include "app/Base64.h"

bool CBase64::Encode(const unsigned char* in, size_t length, char* out, size_t outSize, size_t* written) {
    // The extra 1 is for the terminating zero: 3 bytes need outSize 5.
    if (outSize < base64EncodedLength(length) + 1) return false;
    const std::string text = encodeDataText(in, length);
    std::memcpy(out, text.data(), text.size());
    out[text.size()] = '\0';
    if (written) *written = text.size();
    return true;
}

bool CBase64::Decode(const char* in, size_t length, unsigned char* out, size_t outSize, size_t* written) {
    const std::string bytes = decodeDataText(std::string(in, length));
    if (bytes.size() > outSize) return false;
    std::memcpy(out, bytes.data(), bytes.size());
    // No zero is appended here, so only this count gives the length.
    if (written) *written = bytes.size();
    return true;
}
