/*
 * Generates an RSA key and gives out its public half and its signatures as Base64 text. Each
 * object keeps one key for life, so its signatures match its own publicBase64.
 */
#include "support/StoreKey.h"

#include <openssl/rsa.h>
#include <openssl/x509.h>

namespace slotsrv::test {

std::string base64Encode(const std::string& bytes) {
    // Four characters for each started group of three bytes, plus the NUL that EVP_EncodeBlock
    // appends: 4 bytes need 8 + 1, and the resize drops the NUL.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int size = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                     reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
    out.resize(size_t(size));
    return out;
}

StoreKey::StoreKey() : key_(EVP_RSA_gen(2048), EVP_PKEY_free) {}

const StoreKey& StoreKey::shared() {
    static const StoreKey key;
    return key;
}

std::string StoreKey::publicBase64() const {
    unsigned char* der = nullptr;
    // Given a null der, i2d_PUBKEY allocates the buffer itself, hence the OPENSSL_free below.
    const int size = i2d_PUBKEY(key_.get(), &der);
    std::string bytes(reinterpret_cast<const char*>(der), size_t(size > 0 ? size : 0));
    OPENSSL_free(der);
    return base64Encode(bytes);
}

std::string StoreKey::sign(const std::string& data) const {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    size_t size = 0;
    EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha1(), nullptr, key_.get());
    // With no output buffer this call only reports the largest signature size; the second call
    // signs.
    EVP_DigestSign(ctx.get(), nullptr, &size, reinterpret_cast<const unsigned char*>(data.data()),
                   data.size());
    std::string signature(size, '\0');
    EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &size,
                   reinterpret_cast<const unsigned char*>(data.data()), data.size());
    signature.resize(size);
    return base64Encode(signature);
}

}  // namespace slotsrv::test
