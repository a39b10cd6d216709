// Short synthesised sounds: a shape per family (click, reel stop, win jingle, music, ...), pitch per name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Recipes.h"

namespace assets {

constexpr int kSampleRate = 22050;

bool hasSoundShape(const std::string& shape);

// Mono 16-bit samples at kSampleRate; empty for an unknown shape.
std::vector<int16_t> synthesise(const SoundRecipe& recipe);

// A complete RIFF/WAVE file: PCM, mono, 16 bits.
std::string wavFile(const std::vector<int16_t>& samples, int sampleRate = kSampleRate);

}  // namespace assets
