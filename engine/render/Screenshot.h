// The director's last frame, when it draws through the software renderer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

class SoftwareRenderer;

// The director's renderer when it is the software one, else null.
SoftwareRenderer* currentSoftwareRenderer();
// Writes the last frame as a PNG; false (one logged line) without a software renderer or when the
// file cannot be written.
bool saveScreenshot(const std::string& path);
// Copies the last frame as ARGB words, rows top-down; false without a software renderer or when
// `capacity` words are too few.
bool copyLastFrame(uint32_t* destination, size_t capacity);

}  // namespace engine
