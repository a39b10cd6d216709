// Digests, tokens and store signatures, against known vectors and a key made in the test.
#include <gtest/gtest.h>
#include <set>

#include "support/StoreKey.h"
#include "util/Crypto.h"

namespace slotsrv {
namespace {

using test::StoreKey;

// Checks the digest, token, comparison, Base64 and RSA signature helpers directly, with no server
// or database behind them. Fixed inputs are held against fixed outputs, while random tokens can
// only be checked for form and repeats. The signature tests keep two outcomes apart: a key that
// cannot be read gives a failed Result, and a signature that does not fit gives a successful
// Result holding false.
TEST(Crypto, DigestsMatchKnownVectors) {
    EXPECT_EQ(md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Crypto, TokensAreFreshHexOfTheAskedLength) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        const std::string token = randomHex(24);
        // The argument counts bytes and each byte becomes two hex digits, so 24 gives 48
        // characters.
        ASSERT_EQ(token.size(), 48u);
        EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
        seen.insert(token);
    }
    // The set drops repeats, so 50 entries mean that no two tokens were equal.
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
    // The last entry has six characters, or 36 bits: four whole bytes and four spare bits.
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

    // The extra space leaves the JSON's meaning alone but changes the signed bytes, and that is
    // enough to refuse it.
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
    // Valid Base64 gets past the decoding step, so here it is the decoded key itself that fails.
    EXPECT_FALSE(rsaSha1Verify(test::base64Encode("not DER at all"), "data", "").ok());
}

}  // namespace
}  // namespace slotsrv
