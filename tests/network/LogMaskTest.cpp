// Secrets out of logged URLs and answers, everything else as it came.
#include <gtest/gtest.h>
#include <json/value.h>

#include <string>

#include "network/JsonAccess.h"
#include "network/LogMask.h"

namespace {

// A name counts only as a whole parameter name after the question mark: with token listed,
// mytoken=a stays, and so does token=a in the path. A bare token without an equals sign has no
// value to mask, whereas token= with an empty value still becomes token=***.
TEST(LogMaskTest, QueryValuesOfTheNamedParametersOnly) {
    struct Case {
        std::string url;
        std::string masked;
    };
    const Case cases[] = {
        {"http://h/app/x?skin=200&token=t0k&version=332", "http://h/app/x?skin=200&token=***&version=332"},
        {"http://h/x?token=a&at=b&uid=c", "http://h/x?token=***&at=***&uid=c"},
        {"http://h/x?mytoken=a&token", "http://h/x?mytoken=a&token"},
        {"http://h/token=a", "http://h/token=a"},
        {"http://h/x?token=", "http://h/x?token=***"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LogMask::maskQueryValues(c.url, {"token", "at"}), c.masked) << c.url;
}

// String and number values are replaced inside the original text, which is why the spacing
// survives. A container value takes another path, where the answer comes out compact with its
// members sorted by name, so a moves ahead of token.
TEST(LogMaskTest, AnswerKeepsItsTextWithTheMemberMasked) {
    struct Case {
        const char* name;
        std::string body;
        std::string masked;
    };
    const Case cases[] = {
        {"spacing and order kept", "{ \"name\" : \"A\",\n  \"token\" :\t\"s3cr\\\"et\", \"b\":1 }",
         "{ \"name\" : \"A\",\n  \"token\" :\t\"***\", \"b\":1 }"},
        {"no such member", R"({"b":1,"tokens":"x"})", R"({"b":1,"tokens":"x"})"},
        {"the name as a value is no member", R"({"a":"token","b":["token"]})",
         R"({"a":"token","b":["token"]})"},
        {"number value", R"({"token":12345})", R"({"token":"***"})"},
        {"every repeat and every depth", R"({"token":"a","x":{"token":"b"},"token":"c"})",
         R"({"token":"***","x":{"token":"***"},"token":"***"})"},
        {"container value: written out again, the whole value masked", R"({"token":{"k":2}, "a":1})",
         R"({"a":1,"token":"***"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json::Value root;
        ASSERT_TRUE(JsonAccess::parse(c.body, root));
        EXPECT_EQ(LogMask::maskJsonMember(root, c.body, "token"), c.masked);
    }
}

TEST(LogMaskTest, EscapedSpellingOfTheMemberFallsBackToAMaskedCopy) {
    const std::string body = R"({"\u0074oken":"s3cret","a":1})";
    Json::Value root;
    ASSERT_TRUE(JsonAccess::parse(body, root));
    const std::string masked = LogMask::maskJsonMember(root, body, "token");
    EXPECT_EQ(masked.find("s3cret"), std::string::npos) << masked;
    Json::Value back;
    ASSERT_TRUE(JsonAccess::parse(masked, back));
    EXPECT_EQ(JsonAccess::readText(back, "token"), "***");
    EXPECT_EQ(JsonAccess::readInt(back, "a"), 1);
}

}  // namespace
