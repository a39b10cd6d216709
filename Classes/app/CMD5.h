// MD5 digest (RFC 1321): the digest of every lobby-server request key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class CMD5 {
  public:
    // Replaces the held digest with the MD5 of the bytes.
    void GenerateMD5(const unsigned char* bytes, size_t length);
    // The held digest as 32 lower-case hexadecimal characters.
    std::string ToString() const;
    const uint8_t* digest() const { return digest_; }

    // One-shot helper: lower-case hex MD5 of a text.
    static std::string hexDigest(const std::string& text);

  private:
    uint8_t digest_[16] = {};
};
