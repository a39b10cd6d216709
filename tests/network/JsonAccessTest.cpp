// The typed JSON layer: every read of outside data falls back instead of throwing.
#include <gtest/gtest.h>
#include <json/value.h>

#include <string>

#include "network/JsonAccess.h"

namespace {

// Feeds small literal documents to the JsonAccess readers and compares the results with tables of
// expected values. Text goes first through parsed(), which turns it into a Json::Value, and that
// value goes on to the scalar, container, list or log-text helpers. Scalar tables mostly wrap
// their value as {"v":...}, so one key serves a whole table. A refused parse in parsed() is
// recorded with its text but does not end the test, which goes on with whatever root holds. The
// tests share no state and can run in any order.
Json::Value parsed(const std::string& text) {
    Json::Value root;
    EXPECT_TRUE(JsonAccess::parse(text, root)) << text;
    return root;
}

TEST(JsonAccessParse, AcceptsDocumentsAndRejectsEverythingElse) {
    struct Case {
        std::string text;
        bool ok;
    };
    // A bare scalar such as 42 counts as a document, while blank text does not. The explicit
    // length 4 keeps the string's leading NUL; built from the bare literal it would be empty and
    // repeat an earlier row. 1e400 is beyond the range of a double, so it is refused instead of
    // becoming infinity.
    const Case cases[] = {
        {R"({"status":"ok"})", true},
        {"[1,2,3]", true},
        {"42", true},
        {"", false},
        {"   ", false},
        {"{\"status\":", false},
        {"not json", false},
        {std::string("\x00\xff\xfe{", 4), false},
        {"\x89PNG\r\n\x1a\n", false},
        {"{\"v\":1e400}", false},
    };
    for (const Case& c : cases) {
        // Starts as 7, not null, so that a null afterwards proves a refused parse cleared it.
        Json::Value root(7);
        EXPECT_EQ(JsonAccess::parse(c.text, root), c.ok) << c.text;
        if (!c.ok) {
            EXPECT_TRUE(root.isNull()) << c.text;
        }
    }
}

TEST(JsonAccessParse, NestingPastTheLimitIsNotJsonAndDoesNotThrow) {
    const int limit = JsonAccess::kNestingLimit;
    // Stays one level inside the limit. The refused text below goes one level past it, so depth
    // exactly equal to the limit is left open here.
    const std::string fits = std::string(limit - 1, '[') + std::string(limit - 1, ']');
    Json::Value root;
    EXPECT_TRUE(JsonAccess::parse(fits, root));
    // The first text is balanced, so depth is the one reason to refuse it. The other two are long
    // runs of openers that never close.
    for (const std::string& deep : {std::string(limit + 1, '[') + std::string(limit + 1, ']'),
                                    std::string(100000, '['), std::string(50000, '{') + "\"a\":"}) {
        EXPECT_NO_THROW(EXPECT_FALSE(JsonAccess::parse(deep, root)));
        // On the first pass root still holds the array accepted above, so this also shows that a
        // refusal wipes an earlier result.
        EXPECT_TRUE(root.isNull());
    }
}

TEST(JsonAccessScalars, NumbersReadFromIntegersDoublesInRangeAndBooleansOnly) {
    struct Case {
        const char* json;
        int asInt;
        long long asInt64;
        unsigned long long asUInt64;
    };
    // This is 2^53 + 1. A detour through double would round it to 9007199254740992 and fail its
    // row.
    const long long big = 9007199254740993LL;  // not exact as a double: must stay an integer
    // Fractions are cut toward zero: 7.9 gives 7 and -7.9 gives -7. A value outside the target
    // type gives the fallback and is neither clamped nor wrapped: 2147483648 is one above the
    // largest int, so readInt gives 0 while readInt64 keeps it. Text is not converted, even when
    // it holds digits.
    const Case cases[] = {
        {"7", 7, 7, 7},
        {"-5", -5, -5, 0},
        {"7.9", 7, 7, 7},
        {"-7.9", -7, -7, 0},
        {"true", 1, 1, 1},
        {"false", 0, 0, 0},
        {"2147483647", 2147483647, 2147483647, 2147483647},
        {"2147483648", 0, 2147483648LL, 2147483648ULL},
        {"-2147483649", 0, -2147483649LL, 0},
        {"9007199254740993", 0, big, static_cast<unsigned long long>(big)},
        {"9223372036854775807", 0, 9223372036854775807LL, 9223372036854775807ULL},
        {"18446744073709551615", 0, 0, 18446744073709551615ULL},
        {"1e30", 0, 0, 0},
        {"-1e30", 0, 0, 0},
        {"\"42\"", 0, 0, 0},
        {"null", 0, 0, 0},
        {"[1]", 0, 0, 0},
        {"{\"a\":1}", 0, 0, 0},
    };
    for (const Case& c : cases) {
        const Json::Value v = parsed(std::string("{\"v\":") + c.json + "}");
        // With no fallback passed, 0 stands both for a real zero and for a refusal. The next test
        // uses -1 to tell them apart.
        EXPECT_EQ(JsonAccess::readInt(v, "v"), c.asInt) << c.json;
        EXPECT_EQ(JsonAccess::readInt64(v, "v"), c.asInt64) << c.json;
        EXPECT_EQ(JsonAccess::readUInt64(v, "v"), c.asUInt64) << c.json;
    }
}

TEST(JsonAccessScalars, FallbacksAreReturnedForMissingAndWrongTypes) {
    const Json::Value v = parsed(R"({"s":"x","n":3,"b":true,"o":{},"a":[]})");
    EXPECT_EQ(JsonAccess::readInt(v, "missing", -1), -1);
    EXPECT_EQ(JsonAccess::readInt(v, "s", -1), -1);
    EXPECT_EQ(JsonAccess::readInt64(v, "o", -1), -1);
    // The fallback is true because a refused read without one gives false, which would hide
    // whether the argument was used.
    EXPECT_EQ(JsonAccess::readBool(v, "s", true), true);
    EXPECT_EQ(JsonAccess::readBool(v, "a", true), true);
    // Numbers and booleans are not turned into text, although jsoncpp's own asString would convert
    // them.
    EXPECT_EQ(JsonAccess::readText(v, "n", "d"), "d");
    EXPECT_EQ(JsonAccess::readText(v, "b", "d"), "d");
    EXPECT_EQ(JsonAccess::readText(v, "s", "d"), "x");
    EXPECT_DOUBLE_EQ(JsonAccess::readDouble(v, "s", 2.5), 2.5);
    EXPECT_DOUBLE_EQ(JsonAccess::readDouble(v, "n"), 3.0);
}

TEST(JsonAccessScalars, BooleansReadFromBooleansAndNumbers) {
    struct Case {
        const char* json;
        bool value;
    };
    // Any nonzero number is true. The 0.5 row shows that the number is not cut to an integer
    // first, which would make it false.
    const Case cases[] = {{"true", true}, {"false", false},    {"1", true},     {"0", false},
                          {"0.5", true},  {"\"true\"", false}, {"null", false}, {"[true]", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(JsonAccess::readBool(parsed(std::string("{\"v\":") + c.json + "}"), "v"), c.value)
            << c.json;
    }
}

TEST(JsonAccessScalars, IdsReadAsTextFromIntegersAndStrings) {
    struct Case {
        const char* json;
        const char* id;
    };
    // Text passes through unchanged and need not be digits. The largest unsigned 64-bit value must
    // keep all its digits, which a signed or double route would lose. A fraction has no id form
    // and gives empty text.
    const Case cases[] = {{"123", "123"},
                          {"\"123\"", "123"},
                          {"\"abc\"", "abc"},
                          {"-4", "-4"},
                          {"18446744073709551615", "18446744073709551615"},
                          {"1.5", ""},
                          {"true", ""},
                          {"null", ""},
                          {"{}", ""},
                          {"[1]", ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(JsonAccess::readIdText(parsed(std::string("{\"v\":") + c.json + "}"), "v"), c.id) << c.json;
    }
}

TEST(JsonAccessScalars, IntegerOrTextHoldingOne) {
    struct Case {
        const char* json;
        std::optional<long long> value;
    };
    // Here a refusal is nullopt, so it differs from a real 0. Spaces around the number are
    // allowed, but the rest must be one whole number that fits: "12abc" is not read as 12. Unlike
    // readInt64, which cuts 7.9 to 7, this refuses 1.5.
    const Case cases[] = {
        {"1700000000", 1700000000LL}, {"\"1700000000\"", 1700000000LL},
        {"\" 12 \"", 12LL},           {"\"12abc\"", std::nullopt},
        {"\"\"", std::nullopt},       {"\"99999999999999999999\"", std::nullopt},
        {"1.5", std::nullopt},        {"null", std::nullopt},
        {"{}", std::nullopt},
    };
    for (const Case& c : cases) {
        const Json::Value v = parsed(std::string("[") + c.json + "]");
        EXPECT_EQ(JsonAccess::toInt64OrText(JsonAccess::element(v, 0)), c.value) << c.json;
    }
}

TEST(JsonAccessContainers, MembersOfNonObjectsAndElementsOfNonArraysAreNull) {
    const Json::Value array = parsed("[1,2]");
    const Json::Value object = parsed(R"({"k":null,"a":[5],"o":{"x":1}})");
    const Json::Value text = parsed("\"str\"");
    EXPECT_TRUE(JsonAccess::member(array, "k").isNull());
    EXPECT_TRUE(JsonAccess::member(text, "k").isNull());
    EXPECT_TRUE(JsonAccess::element(object, 0).isNull());
    // Index 2 is one past the end of a two-element array and reads as null.
    EXPECT_TRUE(JsonAccess::element(array, 2).isNull());
    EXPECT_EQ(JsonAccess::toInt(JsonAccess::element(array, 1)), 2);
    // "k" is present but holds null, so has() is true and hasValue() is false.
    EXPECT_TRUE(JsonAccess::has(object, "k"));
    EXPECT_FALSE(JsonAccess::hasValue(object, "k"));
    EXPECT_FALSE(JsonAccess::has(array, "k"));
    EXPECT_EQ(JsonAccess::readArray(object, "a").size(), 1u);
    EXPECT_TRUE(JsonAccess::readArray(object, "o").isNull());
    EXPECT_TRUE(JsonAccess::readObject(object, "a").isNull());
    EXPECT_EQ(JsonAccess::readInt(JsonAccess::readObject(object, "o"), "x"), 1);
    // Chains through wrong types end in defaults instead of exceptions.
    EXPECT_EQ(JsonAccess::readInt(JsonAccess::member(JsonAccess::member(text, "a"), "b"), "c", 9), 9);
}

TEST(JsonAccessLists, IntegerListsAreAllOrNothing) {
    struct Case {
        const char* json;
        std::vector<int> list;
    };
    // One bad element empties the whole list: [1,"2",3] gives {} and not {1,3}. 4294967296 is 2^32
    // and must not wrap to 0. 2.0 is accepted because it has no fraction. A caller cannot tell a
    // refused list from an empty one.
    const Case cases[] = {
        {"[1,2,3]", {1, 2, 3}}, {"[]", {}},           {"[1,\"2\",3]", {}}, {"[1,2.5]", {}}, {"[1,null]", {}},
        {"[[1]]", {}},          {"[4294967296]", {}}, {"{\"0\":1}", {}},   {"7", {}},       {"[2.0]", {2}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonAccess::toIntList(parsed(c.json)), c.list) << c.json;
    }
}

TEST(JsonAccessLists, MatricesMustBeArraysOfIntegerArrays) {
    using Matrix = std::vector<std::vector<int>>;
    struct Case {
        const char* json;
        Matrix matrix;
    };
    // An empty row is kept, but one bad row drops the whole matrix. Text that happens to contain
    // [[1]] is not parsed a second time.
    const Case cases[] = {
        {"[[1,2],[3],[]]", Matrix{{1, 2}, {3}, {}}},
        {"[]", Matrix{}},
        {"[[1,2],3]", Matrix{}},
        {"[[1,\"x\"]]", Matrix{}},
        {"[[[1]]]", Matrix{}},
        {"{\"a\":[1]}", Matrix{}},
        {"\"[[1]]\"", Matrix{}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonAccess::toIntMatrix(parsed(c.json)), c.matrix) << c.json;
    }
}

TEST(JsonAccessLogText, CompactTextIsOneLine) {
    const Json::Value v = parsed("{ \"a\" : [1, 2],\n \"b\" : \"x\" }");
    EXPECT_EQ(JsonAccess::compactText(v), R"({"a":[1,2],"b":"x"})");
    EXPECT_NE(JsonAccess::styledText(v).find('\n'), std::string::npos);
}

}  // namespace
