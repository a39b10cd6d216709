/*
 * Reduces a drawn frame to one number that a recording stores and its replay compares, with the
 * size mixed in first to tell a 2x3 frame from a 3x2 one of the same words.
 */
#include "engine/platform/SessionChecksum.h"

#include <vector>

#include "engine/platform/GLView.h"

namespace engine {

namespace {

constexpr uint64_t kOffset = 1469598103934665603ull;
constexpr uint64_t kPrime = 1099511628211ull;

// Takes the low byte first by shifting, so the machine's byte order does not matter: 0x01020304
// enters as 04, 03, 02, 01.
uint64_t mix(uint64_t hash, uint32_t word) {
    for (int shift = 0; shift < 32; shift += 8) {
        hash ^= (word >> shift) & 0xff;
        hash *= kPrime;
    }
    return hash;
}

}  // namespace

uint64_t frameChecksum() {
    const GLView* view = GLView::getShared();
    if (!view || !view->drawsPixels()) return 0;
    const Size size = view->getFrameSize();
    const auto width = static_cast<uint32_t>(size.width);
    const auto height = static_cast<uint32_t>(size.height);
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    if (!view->copyFrame(pixels.data(), pixels.size())) return 0;
    uint64_t hash = mix(mix(kOffset, width), height);
    for (uint32_t word : pixels) hash = mix(hash, word);
    return hash;
}

}  // namespace engine
