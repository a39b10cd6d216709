/*
 * Defines the named colours and converts between channels of 0..255 and 0..1, rounding on the way
 * back so that a byte survives the round trip.
 */
#include "engine/base/Color.h"

#include <algorithm>
#include <cmath>

namespace engine {

const Color3B Color3B::WHITE{255, 255, 255};
const Color3B Color3B::BLACK{0, 0, 0};
const Color3B Color3B::RED{255, 0, 0};
const Color3B Color3B::GREEN{0, 255, 0};
const Color3B Color3B::BLUE{0, 0, 255};
const Color3B Color3B::YELLOW{255, 255, 0};
const Color3B Color3B::ORANGE{255, 127, 0};
const Color3B Color3B::GRAY{166, 166, 166};
const Color3B Color3B::MAGENTA{255, 0, 255};

namespace {
uint8_t toByte(float v) {
    // Clamping comes before the cast because a byte cannot hold values outside 0..255: 1.2 gives
    // 255, -0.1 gives 0, and 0.5 becomes 127.5, which rounds to 128.
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

Color4F::Color4F(const Color4B& c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

Color4F::Color4F(const Color3B& c, float a_) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(a_) {}

Color4B Color4F::toColor4B() const {
    return {toByte(r), toByte(g), toByte(b), toByte(a)};
}

}  // namespace engine
