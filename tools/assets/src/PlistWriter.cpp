/*
 * Builds property lists as pugixml trees in memory and returns them as indented UTF-8 text. Both
 * public functions start from a shared skeleton of declaration, doctype and root dictionary, fill
 * that dictionary through small typed helpers, and serialise the document at the end. A property
 * list pairs a key with the element that follows it, so the helpers append the two together, and
 * the order of calls is the order in the output.
 */
#include "PlistWriter.h"

#include <pugixml.hpp>

#include <sstream>

namespace assets {
namespace {

// The returned node is only a handle into doc, so doc must outlive it. Declaration and doctype are
// appended first because they have to precede the root element.
pugi::xml_node plistRoot(pugi::xml_document& doc) {
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    doc.append_child(pugi::node_doctype)
        .set_value(
            "plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
            "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
    pugi::xml_node plist = doc.append_child("plist");
    plist.append_attribute("version") = "1.0";
    return plist.append_child("dict");
}

// The caller must append the value element right after this call, or the key pairs with the wrong
// one.
void key(pugi::xml_node dict, const std::string& name) {
    dict.append_child("key").text().set(name.c_str());
}

void string(pugi::xml_node dict, const std::string& name, const std::string& value) {
    key(dict, name);
    dict.append_child("string").text().set(value.c_str());
}

void integer(pugi::xml_node dict, const std::string& name, long long value) {
    key(dict, name);
    dict.append_child("integer").text().set(value);
}

// A default stream prints six significant digits: 26 / 255.0 becomes "0.101961".
void real(pugi::xml_node dict, const std::string& name, double value) {
    key(dict, name);
    std::ostringstream text;
    text << value;
    dict.append_child("real").text().set(text.str().c_str());
}

std::string sizeText(int w, int h) {
    return "{" + std::to_string(w) + "," + std::to_string(h) + "}";
}

// Position and size nest in one pair of braces: 2, 4, 30, 20 gives "{{2,4},{30,20}}".
std::string rectText(int x, int y, int w, int h) {
    return "{{" + std::to_string(x) + "," + std::to_string(y) + "}," + sizeText(w, h) + "}";
}

std::string text(const pugi::xml_document& doc) {
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
    return out.str();
}

// Channels are scaled from 0..255 to 0..1. Opacity comes from alpha alone; the colour's own alpha
// is not used.
void colour(pugi::xml_node dict, const std::string& prefix, Rgba c, double alpha) {
    real(dict, prefix + "Red", c.r / 255.0);
    real(dict, prefix + "Green", c.g / 255.0);
    real(dict, prefix + "Blue", c.b / 255.0);
    real(dict, prefix + "Alpha", alpha);
}

}  // namespace

std::string atlasPlist(const std::vector<NamedRect>& frames, int width, int height,
                       const std::string& textureFileName) {
    pugi::xml_document doc;
    pugi::xml_node root = plistRoot(doc);
    key(root, "frames");
    pugi::xml_node list = root.append_child("dict");
    for (const auto& [name, r] : frames) {
        key(list, name);
        pugi::xml_node frame = list.append_child("dict");
        string(frame, "frame", rectText(r.x, r.y, r.w, r.h));
        // Frames are stored whole, not trimmed: the offset is zero, and the source size and source
        // rectangle repeat the packed size.
        string(frame, "offset", "{0,0}");
        // Booleans are empty elements rather than text, so this pair is written by hand.
        key(frame, "rotated");
        frame.append_child("false");
        string(frame, "sourceColorRect", rectText(0, 0, r.w, r.h));
        string(frame, "sourceSize", sizeText(r.w, r.h));
    }
    key(root, "metadata");
    pugi::xml_node meta = root.append_child("dict");
    integer(meta, "format", 2);
    string(meta, "size", sizeText(width, height));
    string(meta, "textureFileName", textureFileName);
    return text(doc);
}

std::string particlePlist(const ParticleRecipe& p, const std::string& textureFileName) {
    pugi::xml_document doc;
    pugi::xml_node d = plistRoot(doc);
    integer(d, "maxParticles", p.count);
    real(d, "duration", p.duration);
    real(d, "particleLifespan", p.life);
    // Variances scale with the recipe: a life of 1.0 varies by 0.25 and a speed of 100 by 40.
    real(d, "particleLifespanVariance", p.life * 0.25);
    integer(d, "emitterType", 0);
    real(d, "angle", p.angle);
    real(d, "angleVariance", 25);
    real(d, "speed", p.speed);
    real(d, "speedVariance", p.speed * 0.4);
    real(d, "gravityx", 0);
    real(d, "gravityy", p.gravity);
    real(d, "sourcePositionVariancex", p.spread);
    real(d, "sourcePositionVariancey", 10);
    real(d, "startParticleSize", 28);
    real(d, "startParticleSizeVariance", 10);
    real(d, "finishParticleSize", 10);
    real(d, "finishParticleSizeVariance", 4);
    colour(d, "startColor", p.colour, 1.0);
    colour(d, "startColorVariance", {0, 26, 26, 0}, 0.0);
    // Start and finish share one colour and only alpha drops from 1 to 0, so particles fade out
    // while they shrink from 28 to 10.
    colour(d, "finishColor", p.colour, 0.0);
    colour(d, "finishColorVariance", {0, 0, 0, 0}, 0.0);
    real(d, "rotationStart", 0);
    real(d, "rotationEnd", 360);
    integer(d, "blendFuncSource", 770);
    integer(d, "blendFuncDestination", 1);
    string(d, "textureFileName", textureFileName);
    return text(doc);
}

}  // namespace assets
