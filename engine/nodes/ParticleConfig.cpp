/*
 * Fills a ParticleConfig from a particle dictionary, with a default for absent entries.
 * fromPlist() settles the particle limit first, because that alone can refuse the file, then
 * copies the other settings, reading colours through colorOf() and blend factors through
 * blendFactor(). The remaining numbers are taken as they stand, so a life or speed may come out
 * negative and its user has to cope.
 */
#include "engine/nodes/ParticleConfig.h"

#include "engine/render/PropertyList.h"

namespace engine {
namespace {

Color4F colorOf(const PlistValue& d, const std::string& prefix, const Color4F& fallback) {
    // The prefix "startColor" reads "startColorRed" and so on; each channel falls back separately,
    // so a file may give only some of them.
    return Color4F(d.numberFor(prefix + "Red", fallback.r), d.numberFor(prefix + "Green", fallback.g),
                   d.numberFor(prefix + "Blue", fallback.b), d.numberFor(prefix + "Alpha", fallback.a));
}

// A GL blend factor, or `fallback` when the number is none (negative, huge, not a number), since
// converting such a float is undefined.
unsigned blendFactor(const PlistValue& d, const std::string& key, unsigned fallback) {
    constexpr float kLargestEnum = 0xFFFF;
    const float value = d.numberFor(key, static_cast<float>(fallback));
    // NaN fails the comparisons and so takes the fallback. A fraction is cut off: 1.7 gives 1.
    return value >= 0 && value <= kLargestEnum ? static_cast<unsigned>(value) : fallback;
}

}  // namespace

bool ParticleConfig::fromPlist(const PlistValue& d, const std::string& directory, ParticleConfig& c) {
    // Drops whatever the caller's object held, so a refused file leaves plain defaults with
    // maxParticles 0.
    c = ParticleConfig();
    const float max = d.numberFor("maxParticles", 0);
    // The range is tested positively and then negated so that NaN is refused too. 0.5 is refused,
    // while 1.9 passes and is cut to 1.
    if (!(max >= 1 && max <= static_cast<float>(kMostParticles))) return false;
    c.maxParticles = static_cast<unsigned>(max);
    c.duration = d.numberFor("duration", -1);
    c.life = d.numberFor("particleLifespan", 1);
    c.lifeVar = d.numberFor("particleLifespanVariance");
    c.mode = d.numberFor("emitterType") == 1 ? EmitterMode::Radius : EmitterMode::Gravity;
    c.angle = d.numberFor("angle", 90);
    c.angleVar = d.numberFor("angleVariance");
    c.positionVar = Vec2(d.numberFor("sourcePositionVariancex"), d.numberFor("sourcePositionVariancey"));
    c.startSize = d.numberFor("startParticleSize");
    c.startSizeVar = d.numberFor("startParticleSizeVariance");
    c.endSize = d.numberFor("finishParticleSize", -1);
    c.endSizeVar = d.numberFor("finishParticleSizeVariance");
    c.startColor = colorOf(d, "startColor", Color4F(1, 1, 1, 1));
    c.startColorVar = colorOf(d, "startColorVariance", Color4F(0, 0, 0, 0));
    c.endColor = colorOf(d, "finishColor", Color4F(1, 1, 1, 0));
    c.endColorVar = colorOf(d, "finishColorVariance", Color4F(0, 0, 0, 0));
    c.startSpin = d.numberFor("rotationStart");
    c.startSpinVar = d.numberFor("rotationStartVariance");
    c.endSpin = d.numberFor("rotationEnd");
    c.endSpinVar = d.numberFor("rotationEndVariance");
    c.blend = BlendFunc{blendFactor(d, "blendFuncSource", BlendFunc::kSrcAlpha),
                        blendFactor(d, "blendFuncDestination", BlendFunc::kOne)};
    c.gravity = Vec2(d.numberFor("gravityx"), d.numberFor("gravityy"));
    c.speed = d.numberFor("speed");
    c.speedVar = d.numberFor("speedVariance");
    c.radialAccel = d.numberFor("radialAcceleration");
    c.radialAccelVar = d.numberFor("radialAccelVariance");
    c.tangentialAccel = d.numberFor("tangentialAcceleration");
    c.tangentialAccelVar = d.numberFor("tangentialAccelVariance");
    // The start is read from maxRadius and the end from minRadius. Nothing orders the two, so a
    // file whose minRadius is the larger makes its particles move outwards.
    c.startRadius = d.numberFor("maxRadius");
    c.startRadiusVar = d.numberFor("maxRadiusVariance");
    c.endRadius = d.numberFor("minRadius");
    c.endRadiusVar = d.numberFor("minRadiusVariance");
    c.rotatePerSecond = d.numberFor("rotatePerSecond");
    c.rotatePerSecondVar = d.numberFor("rotatePerSecondVariance");
    const std::string texture = d.stringFor("textureFileName");
    // Joined without adding a separator, so `directory` must end in one: "fx/" and "dot.png" give
    // "fx/dot.png".
    if (!texture.empty()) c.textureFile = texture[0] == '/' ? texture : directory + texture;
    return true;
}

}  // namespace engine
