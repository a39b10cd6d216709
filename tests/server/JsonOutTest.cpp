// The direct JSON writer: commas, nesting and escapes, read back by the JSON parser.
#include <gtest/gtest.h>

#include "util/JsonOut.h"
#include "util/JsonText.h"

namespace slotsrv {
namespace {

// Writes one document with the direct writer, parses the text back and compares values, so a
// missing comma, bracket or escape shows as a parse failure or a changed value.
TEST(JsonOut, NestedValuesReadBackAsWritten) {
    JsonOut out;
    out.beginObject();
    out.key("empty").beginArray().endArray();
    out.key("rows").beginArray();
    for (int r = 0; r < 3; ++r) {
        // Row 2 holds 2 and -2 * 1000000000000 = -2000000000000, which needs more than 32 bits, so
        // the 64-bit form must survive the round trip.
        out.beginArray().value(r).value(int64_t(-r) * 1000000000000).endArray();
    }
    out.endArray();
    out.key("flags").beginObject().key("on").value(true).key("off").value(false).endObject();
    // Quotes, a backslash and a newline are put in the key too, since keys need the same escaping
    // as values.
    out.key("say \"hi\"\\\n").value("tab\there \"quoted\" \x01 \xc3\xa9");
    out.endObject();

    Result<Json::Value> parsed = parseJson(out.text());
    ASSERT_TRUE(parsed.ok()) << out.text();
    const Json::Value& v = parsed.value();
    EXPECT_TRUE(v["empty"].isArray());
    EXPECT_EQ(v["empty"].size(), 0u);
    ASSERT_EQ(v["rows"].size(), 3u);
    EXPECT_EQ(v["rows"][2][0].asInt(), 2);
    EXPECT_EQ(v["rows"][2][1].asInt64(), -2000000000000LL);
    EXPECT_TRUE(v["flags"]["on"].asBool());
    EXPECT_FALSE(v["flags"]["off"].asBool());
    EXPECT_EQ(v["say \"hi\"\\\n"].asString(), "tab\there \"quoted\" \x01 \xc3\xa9");
}

}  // namespace
}  // namespace slotsrv
