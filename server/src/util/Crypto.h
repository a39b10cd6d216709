// Digests, random tokens, Base64 and RSA signature checks, all on OpenSSL's libcrypto.
#pragma once

#include <string>

#include "util/Result.h"

namespace slotsrv {

std::string md5Hex(const std::string& text);
std::string sha256Hex(const std::string& text);

// Hex text of `bytes` bytes from the crypto-strong random source; empty when the source fails.
std::string randomHex(int bytes);

// Equal texts, compared in time that does not depend on where they differ.
bool constantTimeEquals(const std::string& a, const std::string& b);

// Standard Base64 (with or without padding) to bytes.
Result<std::string> base64Decode(const std::string& text);

// True when `signatureBase64` is an RSA PKCS#1 v1.5 SHA-1 signature of `data` under the public key
// `publicKeyBase64` (an X.509 SubjectPublicKeyInfo in Base64), the store's signing scheme.
Result<bool> rsaSha1Verify(const std::string& publicKeyBase64, const std::string& data,
                           const std::string& signatureBase64);

}  // namespace slotsrv
