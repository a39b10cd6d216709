/*
 * These tests check the plist text written for atlases and particle systems by parsing it again
 * with pugixml and looking up values by key. entries() turns each dictionary into a map, and
 * nested dictionaries are opened by calling it again on a value. Comparing parsed values leaves
 * layout and indentation free to change.
 */
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <map>

#include "PlistWriter.h"

namespace assets {
namespace {

// key -> value node of a plist <dict>.
std::map<std::string, pugi::xml_node> entries(pugi::xml_node dict) {
    std::map<std::string, pugi::xml_node> out;
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        // The value is whatever element follows the key. It is only a handle, so the document must
        // stay alive while the map is in use.
        out[key.text().get()] = key.next_sibling();
    }
    return out;
}

TEST(PlistWriter, AtlasListsEachFrameWithItsRectangleAndTheTextureName) {
    const std::string xml =
        atlasPlist({{"a.png", {2, 4, 10, 12}}, {"b.png", {20, 0, 5, 6}}}, 64, 32, "sheet.pvr.ccz");
    pugi::xml_document doc;
    // pugixml drops the doctype by default, so the extra flag is needed for the check below to
    // find it.
    ASSERT_TRUE(doc.load_string(xml.c_str(), pugi::parse_default | pugi::parse_doctype));
    pugi::xml_node doctype = doc.first_child();
    while (doctype && doctype.type() != pugi::node_doctype) doctype = doctype.next_sibling();
    ASSERT_TRUE(doctype) << "no doctype";
    EXPECT_EQ(std::string(doctype.value()).rfind("plist PUBLIC", 0), 0u) << doctype.value();
    auto root = entries(doc.child("plist").child("dict"));
    auto frames = entries(root.at("frames"));
    ASSERT_EQ(frames.size(), 2u);
    auto a = entries(frames.at("a.png"));
    // Position comes first and size second, so the rectangle {2, 4, 10, 12} becomes
    // {{2,4},{10,12}}.
    EXPECT_STREQ(a.at("frame").text().get(), "{{2,4},{10,12}}");
    EXPECT_STREQ(a.at("offset").text().get(), "{0,0}");
    // A plist boolean is an empty element whose name is the value, hence name() and not text().
    EXPECT_STREQ(a.at("rotated").name(), "false");
    // Nothing is trimmed from a frame: the source size equals the packed size and the offset is
    // zero.
    EXPECT_STREQ(a.at("sourceSize").text().get(), "{10,12}");
    EXPECT_STREQ(a.at("sourceColorRect").text().get(), "{{0,0},{10,12}}");
    auto meta = entries(root.at("metadata"));
    EXPECT_EQ(meta.at("format").text().as_int(), 2);
    EXPECT_STREQ(meta.at("size").text().get(), "{64,32}");
    EXPECT_STREQ(meta.at("textureFileName").text().get(), "sheet.pvr.ccz");
}

TEST(PlistWriter, FrameNamesAreEscapedAsXmlText) {
    const std::string xml = atlasPlist({{"a&b<c>.png", {0, 0, 1, 1}}}, 4, 4, "t.png");
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(xml.c_str()));
    auto frames = entries(entries(doc.child("plist").child("dict")).at("frames"));
    // Parsing undoes the escaping, so the lookup uses the raw name. An unescaped < would have been
    // read as markup.
    EXPECT_EQ(frames.count("a&b<c>.png"), 1u);
}

TEST(PlistWriter, ParticleCarriesItsRecipeAndAdditiveBlending) {
    ParticleRecipe p;
    p.colour = {255, 128, 0, 255};
    p.life = 4;
    p.duration = 5;
    p.count = 150;
    p.angle = 270;
    p.gravity = -120;
    p.spread = 480;
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(particlePlist(p, "dot.png").c_str()));
    auto d = entries(doc.child("plist").child("dict"));
    EXPECT_EQ(d.at("maxParticles").text().as_int(), 150);
    EXPECT_DOUBLE_EQ(d.at("particleLifespan").text().as_double(), 4);
    EXPECT_DOUBLE_EQ(d.at("duration").text().as_double(), 5);
    EXPECT_DOUBLE_EQ(d.at("angle").text().as_double(), 270);
    EXPECT_DOUBLE_EQ(d.at("gravityy").text().as_double(), -120);
    // The spread is written as the horizontal variance of the source position, and gravity as its
    // y part.
    EXPECT_DOUBLE_EQ(d.at("sourcePositionVariancex").text().as_double(), 480);
    EXPECT_DOUBLE_EQ(d.at("startColorRed").text().as_double(), 1.0);
    // Colours are scaled from 0-255 to 0-1: 128 / 255 is about 0.502, hence the tolerance.
    EXPECT_NEAR(d.at("startColorGreen").text().as_double(), 0.502, 0.001);
    EXPECT_DOUBLE_EQ(d.at("finishColorAlpha").text().as_double(), 0.0) << "particles fade out";
    EXPECT_EQ(d.at("blendFuncSource").text().as_int(), 770);
    EXPECT_EQ(d.at("blendFuncDestination").text().as_int(), 1);
    EXPECT_STREQ(d.at("textureFileName").text().get(), "dot.png");
}

}  // namespace
}  // namespace assets
