/*
 * Wraps libcrypto so that callers handle strings and Results instead of raw buffers and OpenSSL
 * handles. Digests and random tokens both end in toHex and report failure as an empty string,
 * while Base64 decoding and signature checks report it as an Error. The signature check runs its
 * key and its signature through base64Decode before OpenSSL parses either.
 */
#include "util/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/x509.h>

#include <memory>
#include <vector>

namespace slotsrv {

namespace {

std::string toHex(const unsigned char* bytes, size_t size) {
    static const char digits[] = "0123456789abcdef";
    std::string out(size * 2, '0');
    for (size_t i = 0; i < size; ++i) {
        // High nibble first: byte 0xA7 becomes "a7".
        out[2 * i] = digits[bytes[i] >> 4];
        out[2 * i + 1] = digits[bytes[i] & 15];
    }
    return out;
}

std::string digestHex(const std::string& text, const EVP_MD* md) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(text.data(), text.size(), out, &size, md, nullptr) != 1) return std::string();
    return toHex(out, size);
}

struct PkeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};

// Fetched once: a digest named by EVP_md5()/EVP_sha256() is looked up among the providers on every
// use, which costs more than hashing a token.
const EVP_MD* fetched(const char* name) {
    return EVP_MD_fetch(nullptr, name, nullptr);
}

}  // namespace

std::string md5Hex(const std::string& text) {
    // A failed fetch leaves null here for the life of the process, and the calls then use
    // EVP_md5() instead.
    static const EVP_MD* const md = fetched("MD5");
    return digestHex(text, md ? md : EVP_md5());
}

std::string sha256Hex(const std::string& text) {
    static const EVP_MD* const md = fetched("SHA256");
    return digestHex(text, md ? md : EVP_sha256());
}

std::string randomHex(int bytes) {
    // A negative count is taken as zero, which keeps the cast to size_t from asking for a huge
    // buffer.
    std::vector<unsigned char> buffer(size_t(bytes > 0 ? bytes : 0));
    if (buffer.empty() || RAND_bytes(buffer.data(), bytes) != 1) return std::string();
    return toHex(buffer.data(), buffer.size());
}

bool constantTimeEquals(const std::string& a, const std::string& b) {
    // The sizes must match first, because CRYPTO_memcmp reads a.size() bytes from both texts.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

Result<std::string> base64Decode(const std::string& text) {
    std::string padded = text;
    while (padded.size() % 4 != 0) padded.push_back('=');
    if (padded.empty()) return std::string();
    // Each group of four characters decodes to three bytes, so this is the room EVP_DecodeBlock
    // needs.
    std::string out(padded.size() / 4 * 3, '\0');
    const int size =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(padded.data()), int(padded.size()));
    if (size < 0) return makeError(ErrorCode::BadRequest, "not Base64");
    // EVP_DecodeBlock counts padding as zero bytes, which have to be cut off again: "Zg" is padded
    // to "Zg==", decodes to 3 bytes, and less 2 for the padding leaves the single byte "f".
    size_t padding = 0;
    for (size_t i = padded.size(); i > 0 && padded[i - 1] == '='; --i) ++padding;
    if (padding > 2) return makeError(ErrorCode::BadRequest, "not Base64");
    out.resize(size_t(size) - padding);
    return out;
}

Result<bool> rsaSha1Verify(const std::string& publicKeyBase64, const std::string& data,
                           const std::string& signatureBase64) {
    // A key that can't be read is an Internal error, since it is the server's own setting; a
    // signature that isn't Base64 is simply a false answer.
    Result<std::string> der = base64Decode(publicKeyBase64);
    if (!der) return makeError(ErrorCode::Internal, "store public key is not Base64");
    // d2i_PUBKEY moves the pointer it is given past what it parsed, hence a separate cursor.
    const unsigned char* cursor = reinterpret_cast<const unsigned char*>(der->data());
    std::unique_ptr<EVP_PKEY, PkeyFree> key(d2i_PUBKEY(nullptr, &cursor, long(der->size())));
    if (!key) return makeError(ErrorCode::Internal, "store public key is not a public key");
    Result<std::string> signature = base64Decode(signatureBase64);
    if (!signature) return false;
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha1(), nullptr, key.get()) != 1) {
        return makeError(ErrorCode::Internal, "signature check could not start");
    }
    const int verdict =
        EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature->data()),
                         signature->size(), reinterpret_cast<const unsigned char*>(data.data()), data.size());
    // OpenSSL gives 1 for a match and 0 or a negative number otherwise, so a plain truth test
    // would accept errors.
    return verdict == 1;
}

}  // namespace slotsrv
