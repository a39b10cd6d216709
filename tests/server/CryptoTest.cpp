// Digests, tokens and store signatures, against known vectors and a key made in the test.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <memory>
#include <set>

#include "util/Crypto.h"

namespace slotsrv {
namespace {

std::string base64(const std::string& bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int size = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                     reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
    out.resize(size_t(size));
    return out;
}

// An RSA key pair made for the test: the public half as the store hands it out, and a signer.
class StoreKey {
  public:
    StoreKey() : key_(EVP_RSA_gen(2048), EVP_PKEY_free) {}

    std::string publicBase64() const {
        unsigned char* der = nullptr;
        const int size = i2d_PUBKEY(key_.get(), &der);
        std::string bytes(reinterpret_cast<const char*>(der), size_t(size > 0 ? size : 0));
        OPENSSL_free(der);
        return base64(bytes);
    }

    std::string sign(const std::string& data) const {
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
        size_t size = 0;
        EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha1(), nullptr, key_.get());
        EVP_DigestSign(ctx.get(), nullptr, &size, reinterpret_cast<const unsigned char*>(data.data()),
                       data.size());
        std::string signature(size, '\0');
        EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &size,
                       reinterpret_cast<const unsigned char*>(data.data()), data.size());
        signature.resize(size);
        return base64(signature);
    }

  private:
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key_;
};

TEST(Crypto, DigestsMatchKnownVectors) {
    EXPECT_EQ(md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Crypto, TokensAreFreshHexOfTheAskedLength) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        const std::string token = randomHex(24);
        ASSERT_EQ(token.size(), 48u);
        EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
        seen.insert(token);
    }
    EXPECT_EQ(seen.size(), 50u);
    EXPECT_TRUE(randomHex(0).empty());
}

TEST(Crypto, ConstantTimeEqualsComparesWholeTexts) {
    EXPECT_TRUE(constantTimeEquals("abc", "abc"));
    EXPECT_FALSE(constantTimeEquals("abc", "abd"));
    EXPECT_FALSE(constantTimeEquals("abc", "abcd"));
    EXPECT_TRUE(constantTimeEquals("", ""));
}

TEST(Crypto, Base64WithAndWithoutPadding) {
    struct Case {
        const char* text;
        const char* bytes;
    };
    const Case cases[] = {{"", ""},       {"Zg==", "f"},   {"Zg", "f"},
                          {"Zm8=", "fo"}, {"Zm9v", "foo"}, {"Zm9vYg", "foob"}};
    for (const Case& c : cases) {
        Result<std::string> decoded = base64Decode(c.text);
        ASSERT_TRUE(decoded.ok()) << c.text;
        EXPECT_EQ(decoded.value(), c.bytes) << c.text;
    }
    EXPECT_FALSE(base64Decode("Zm9v!!").ok());
}

TEST(Crypto, StoreSignaturesVerifyOnlyForTheSignedData) {
    const StoreKey key;
    const std::string data = R"({"orderId":"GPA.1","productId":"quorvel.coins.199","purchaseState":0})";
    const std::string signature = key.sign(data);

    Result<bool> good = rsaSha1Verify(key.publicBase64(), data, signature);
    ASSERT_TRUE(good.ok());
    EXPECT_TRUE(good.value());

    Result<bool> tampered = rsaSha1Verify(key.publicBase64(), data + " ", signature);
    ASSERT_TRUE(tampered.ok());
    EXPECT_FALSE(tampered.value());

    const StoreKey other;
    Result<bool> foreign = rsaSha1Verify(other.publicBase64(), data, signature);
    ASSERT_TRUE(foreign.ok());
    EXPECT_FALSE(foreign.value());

    Result<bool> garbage = rsaSha1Verify(key.publicBase64(), data, "desktop-unsigned");
    ASSERT_TRUE(garbage.ok());
    EXPECT_FALSE(garbage.value());
}

TEST(Crypto, ABrokenStoreKeyIsAnErrorNotARefusedPurchase) {
    EXPECT_FALSE(rsaSha1Verify("not a key", "data", "").ok());
    EXPECT_FALSE(rsaSha1Verify(base64("not DER at all"), "data", "").ok());
}

}  // namespace
}  // namespace slotsrv
