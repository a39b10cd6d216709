// Fuzzes the engine's XML property-list reader and what reads its values: the point, size and
// rectangle texts of atlases and the particle-system dictionary.
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/nodes/ParticleConfig.h"
#include "engine/render/PropertyList.h"

namespace {

// Walks the whole value tree depth first, giving each string to all three geometry parsers whether
// or not it looks like a point, size or rectangle.
void readEveryString(const engine::PlistValue& value) {
    if (value.type == engine::PlistValue::Type::String) {
        engine::Vec2 point;
        engine::Size size;
        engine::Rect rect;
        engine::parsePlistPoint(value.text, point);
        engine::parsePlistSize(value.text, size);
        engine::parsePlistRect(value.text, rect);
    }
    // The number and flag readers are asked for every key whatever its value's type, so they also
    // meet strings and nested containers.
    for (const auto& entry : value.entries) {
        (void)value.numberFor(entry.first);
        (void)value.boolFor(entry.first);
        readEveryString(entry.second);
    }
    for (const engine::PlistValue& item : value.items) readEveryString(item);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::setLogSink([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    engine::PlistValue root;
    // Text that does not parse ends the run here, so the readers below see only trees the parser
    // accepted, though the root may still lack what a particle system needs.
    if (!engine::parsePropertyList(std::string(reinterpret_cast<const char*>(data), size), root)) return 0;
    readEveryString(root);
    engine::ParticleConfig particles;
    engine::ParticleConfig::fromPlist(root, "/fuzz/", particles);
    return 0;
}
