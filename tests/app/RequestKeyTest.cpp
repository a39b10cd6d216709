// The lobby-server request key: MD5 of the API secret followed by the signed text.
#include <gtest/gtest.h>

#include <string>

#include "BuildSettings.h"
#include "app/CMD5.h"
#include "network/RequestKey.h"

namespace {

// The expected value is built here from the secret and the text, so swapping the two or putting a
// separator between them would fail.
TEST(RequestKey, IsTheDigestOfSecretThenSignedText) {
    const std::string signedText = ",playerId=1042";
    EXPECT_EQ(requestKey(signedText), CMD5::hexDigest(std::string(settings::kApiSecret) + signedText));
    // With empty signed text the digest covers the secret alone, so even an empty request has a
    // full key.
    EXPECT_EQ(requestKey(""), CMD5::hexDigest(settings::kApiSecret));
}

TEST(RequestKey, IsLowerHexAndHidesTheSecret) {
    const std::string key = requestKey(",uid=quorvelmariganX,appVer=332,device=1");
    // MD5 yields 16 bytes, and two hex digits for each make 32 characters.
    ASSERT_EQ(key.size(), 32u);
    EXPECT_EQ(key.find_first_not_of("0123456789abcdef"), std::string::npos);
    // The secret is 32 characters long as well, so this search can succeed only if the key equals
    // the secret.
    EXPECT_EQ(key.find(settings::kApiSecret), std::string::npos);
}

TEST(RequestKey, DependsOnEveryByteOfTheSignedText) {
    EXPECT_NE(requestKey(",playerId=1"), requestKey(",playerId=2"));
    // The leading comma is hashed like the other bytes, so a caller that drops it gets another
    // key.
    EXPECT_NE(requestKey(",playerId=1"), requestKey("playerId=1"));
    EXPECT_EQ(requestKey(",playerId=7"), requestKey(",playerId=7"));
}

TEST(BuildSettings, SecretAndStoreKeyHaveTheirFixedShapes) {
    const std::string secret = settings::kApiSecret;
    EXPECT_EQ(secret.size(), 32u);
    EXPECT_EQ(secret.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"),
              std::string::npos);
    EXPECT_EQ(std::string(settings::kStorePublicKey).size(), 392u);
    EXPECT_EQ(std::string(settings::kLobbyServerUrl).back(), '/');
}

}  // namespace
