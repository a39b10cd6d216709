// The settings of a particle system, as the common particle property list stores them.
#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/BlendFunc.h"

namespace engine {

struct PlistValue;

struct ParticleConfig {
    enum class EmitterMode { Gravity, Radius };
    // A system keeps room for all its particles at once: a file asking for more is refused.
    static constexpr unsigned kMostParticles = 100000;

    unsigned maxParticles = 0;
    float duration = -1;  // seconds; -1 emits for ever
    float life = 1, lifeVar = 0;
    EmitterMode mode = EmitterMode::Gravity;
    float angle = 90, angleVar = 0;  // degrees, anticlockwise from +x
    Vec2 positionVar;
    float startSize = 0, startSizeVar = 0;
    float endSize = -1, endSizeVar = 0;  // -1: keep the start size
    Color4F startColor, startColorVar{0, 0, 0, 0};
    Color4F endColor, endColorVar{0, 0, 0, 0};
    float startSpin = 0, startSpinVar = 0;
    float endSpin = 0, endSpinVar = 0;
    BlendFunc blend = kBlendAdditive;
    // Gravity mode.
    Vec2 gravity;
    float speed = 0, speedVar = 0;
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;
    // Radius mode.
    float startRadius = 0, startRadiusVar = 0;
    float endRadius = 0, endRadiusVar = 0;
    float rotatePerSecond = 0, rotatePerSecondVar = 0;

    std::string textureFile;  // full path, beside the plist

    // Particles per second: every particle is replaced as it dies.
    float emissionRate() const { return life > 0 ? static_cast<float>(maxParticles) / life : 0.0f; }

    // Reads a particle dictionary; `directory` is where the plist lies. False unless maxParticles
    // is 1..kMostParticles. A blend factor that is no GL enum value keeps its default.
    static bool fromPlist(const PlistValue& dict, const std::string& directory, ParticleConfig& out);
};

}  // namespace engine
