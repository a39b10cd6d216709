/*
 * Checks the property list reader in two stages: XML text becomes a tree of PlistValue nodes, and
 * the brace texts held in its strings become sizes, rectangles and points. The first test walks a
 * good document through the typed lookups, the second feeds in broken ones, and the last gives the
 * geometry parsers their text directly. No state is shared between the tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/PropertyList.h"

namespace engine {
namespace {

TEST(PropertyList, ReadsNestedDictionariesArraysAndScalars) {
    const std::string xml = R"(<?xml version="1.0"?>
<plist version="1.0"><dict>
  <key>name</key><string>coins</string>
  <key>count</key><integer>42</integer>
  <key>speed</key><real>-12.5</real>
  <key>on</key><true/>
  <key>list</key><array><string>a</string><false/></array>
  <key>inner</key><dict><key>size</key><string>{3,4}</string></dict>
</dict></plist>)";
    PlistValue root;
    ASSERT_TRUE(parsePropertyList(xml, root));
    EXPECT_EQ(root.stringFor("name"), "coins");
    EXPECT_EQ(root.numberFor("count"), 42.0f);
    EXPECT_EQ(root.numberFor("speed"), -12.5f);
    EXPECT_TRUE(root.boolFor("on"));
    // A flag also reads as a number, true being 1.
    EXPECT_EQ(root.numberFor("on"), 1.0f);
    const PlistValue* list = root.find("list");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->items.size(), 2u);
    EXPECT_FALSE(list->items[1].boolean);
    const PlistValue* inner = root.find("inner");
    ASSERT_NE(inner, nullptr);
    Size size;
    EXPECT_TRUE(parsePlistSize(inner->stringFor("size"), size));
    EXPECT_EQ(size, Size(3, 4));
    EXPECT_EQ(root.numberFor("missing", 7), 7.0f);
    EXPECT_EQ(root.numberFor("name", 7), 7.0f) << "a text that is no number falls back";
}

TEST(PropertyList, RefusesWhatIsNotAPropertyList) {
    PlistValue root;
    EXPECT_FALSE(parsePropertyList("<plist><dict><key>a</key>", root));
    EXPECT_FALSE(parsePropertyList("", root));
    std::string deep = "<plist>";
    // The tags are balanced and well formed, so the depth of 100 is what must make the parser give
    // up.
    for (int i = 0; i < 100; ++i) deep += "<array>";
    for (int i = 0; i < 100; ++i) deep += "</array>";
    deep += "</plist>";
    EXPECT_FALSE(parsePropertyList(deep, root)) << "nesting is bounded";
    // After three failed parses the root has no type, so a caller who looks at it finds no
    // half-read tree.
    EXPECT_EQ(root.type, PlistValue::Type::None);
}

struct GeometryCase {
    const char* text;
    bool ok;
    Rect rect;
};

TEST(PropertyList, ParsesGeometryTexts) {
    const GeometryCase cases[] = {
        {"{{1,2},{30,40}}", true, Rect(1, 2, 30, 40)},
        {"{{ -3.5 , 0 },{ 8, 9.25 }}", true, Rect(-3.5f, 0, 8, 9.25f)},
        {"{{1,2},{30}}", false, Rect()},
        {"", false, Rect()},
    };
    for (const GeometryCase& c : cases) {
        Rect r;
        EXPECT_EQ(parsePlistRect(c.text, r), c.ok) << c.text;
        // After a refused text the contents of r are not checked; the return value is what counts.
        if (c.ok) {
            EXPECT_EQ(r, c.rect) << c.text;
        }
    }
    Vec2 p;
    EXPECT_TRUE(parsePlistPoint("{-2,5}", p));
    EXPECT_EQ(p, Vec2(-2, 5));
    EXPECT_FALSE(parsePlistPoint("{x}", p));
}

}  // namespace
}  // namespace engine
