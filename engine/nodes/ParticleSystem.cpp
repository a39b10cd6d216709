// Sections: creation - emission - simulation - drawing.
#include "engine/nodes/ParticleSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/nodes/QuadBatch.h"
#include "engine/render/PropertyList.h"
#include "engine/render/TextureCache.h"
#include "engine/services/FileUtils.h"

namespace engine {
namespace {

constexpr float kDegToRad = 0.01745329252f;

// A soft white dot for systems whose picture is missing.
Texture2D* softDot() {
    static RefPtr<Texture2D> dot;  // process-wide, made once
    if (dot) return dot.get();
    constexpr int kSize = 32;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
    // `dot` stays unset on this path, so the next call tries again.
    if (!s) return nullptr;
    for (int y = 0; y < kSize; ++y) {
        // Rows are stepped by pitch, in bytes, since a surface may pad its rows beyond the width.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < kSize; ++x) {
            // Maps the pixel's centre to -1..1 across the picture: column 0 gives -0.969 and
            // column 16 gives 0.031, which keeps the dot symmetric.
            const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1;
            const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
            // Falls from 1 at the centre to 0 at the inscribed circle and stays 0 in the corners.
            // Squaring it below softens the edge: halfway out, 0.5 becomes 0.25, an alpha of 63.
            const float a = std::max(0.0f, 1 - std::sqrt(dx * dx + dy * dy));
            row[x] = (static_cast<uint32_t>(a * a * 255) << 24) | 0xFFFFFFu;
        }
    }
    dot.reset(Texture2D::createWithSurface(s));
    return dot.get();
}

uint8_t toByte(float v) {
    // Rounds to the nearest byte, 0.5 giving 128. The clamp matters because advance() lets colour
    // channels drift slightly past 0 or 1.
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
}

}  // namespace

// ---- creation ----

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    return createRef<ParticleSystem>(plistFile);
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config) {
    return createRef<ParticleSystem>(config);
}

bool ParticleSystem::init(const std::string& plistFile) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(plistFile);
    PlistValue root;
    if (!loadPropertyList(path, root)) return false;
    ParticleConfig config;
    // The directory comes from the resolved path, not from the name passed in, so the texture is
    // looked up beside the plist actually loaded.
    if (!ParticleConfig::fromPlist(root, FileUtils::directoryOf(path), config)) {
        log("ParticleSystem: \"%s\" is not a particle system", plistFile.c_str());
        return false;
    }
    return init(config);
}

bool ParticleSystem::init(const ParticleConfig& config) {
    if (!Node::init()) return false;
    config_ = config;
    Texture2D* texture = nullptr;
    if (!config.textureFile.empty()) {
        FileUtils* files = FileUtils::getInstance();
        if (files->isFileExist(config.textureFile))
            texture = TextureCache::getInstance()->addImage(config.textureFile);
    }
    // A missing file and a failed load both end here with a null texture and get the dot, so
    // neither makes init fail.
    setTexture(texture ? texture : softDot());
    // update() never emits beyond maxParticles, so this one allocation serves the system's whole
    // life.
    particles_.reserve(config.maxParticles);
    scheduleUpdate();
    return true;
}

void ParticleSystem::setTexture(Texture2D* texture) {
    texture_.reset(texture);
}

void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = config_.duration;
    // Drops the time saved towards the next birth, so a later run does not begin with it.
    emitCounter_ = 0;
}

// The random generator is not reseeded, so the new run differs from the last one unless setSeed()
// is called as well. An emptied vector keeps its reserved room.
void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

// ---- emission ----

float ParticleSystem::spread() {
    // Each call advances the generator, even where the variance it scales is 0. Adding, removing
    // or reordering calls in emit() therefore changes what a given seed produces.
    return std::uniform_real_distribution<float>(-1.0f, 1.0f)(random_);
}

void ParticleSystem::emit() {
    const ParticleConfig& c = config_;
    Particle p;
    p.timeToLive = std::max(0.0f, c.life + c.lifeVar * spread());
    p.position = Vec2(c.positionVar.x * spread(), c.positionVar.y * spread());
    auto varied = [this](const Color4F& base, const Color4F& var) {
        const float r = std::clamp(base.r + var.r * spread(), 0.0f, 1.0f);
        const float g = std::clamp(base.g + var.g * spread(), 0.0f, 1.0f);
        const float b = std::clamp(base.b + var.b * spread(), 0.0f, 1.0f);
        return Color4F(r, g, b, std::clamp(base.a + var.a * spread(), 0.0f, 1.0f));
    };
    const Color4F start = varied(c.startColor, c.startColorVar);
    const Color4F end = varied(c.endColor, c.endColorVar);
    // The rates below are changes per second and divide by the lifetime, so a particle born with
    // none uses 1 instead of dividing by zero. With a life of 2, an alpha going from 1 to 0
    // changes by -0.5 per second.
    const float life = p.timeToLive > 0 ? p.timeToLive : 1.0f;
    p.color = start;
    p.deltaColor = Color4F((end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                           (end.a - start.a) / life);
    p.size = std::max(0.0f, c.startSize + c.startSizeVar * spread());
    // A negative configured end size means "keep the start size": the rate becomes 0 and
    // endSizeVar is ignored.
    const float endSize = c.endSize < 0 ? p.size : std::max(0.0f, c.endSize + c.endSizeVar * spread());
    p.deltaSize = (endSize - p.size) / life;
    p.rotation = c.startSpin + c.startSpinVar * spread();
    p.deltaRotation = (c.endSpin + c.endSpinVar * spread() - p.rotation) / life;
    const float angle = (c.angle + c.angleVar * spread()) * kDegToRad;
    if (c.mode == ParticleConfig::EmitterMode::Gravity) {
        const float speed = c.speed + c.speedVar * spread();
        p.direction = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = c.radialAccel + c.radialAccelVar * spread();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * spread();
    } else {
        p.radius = c.startRadius + c.startRadiusVar * spread();
        p.deltaRadius = (c.endRadius + c.endRadiusVar * spread() - p.radius) / life;
        p.angle = angle;
        // Holds radians per second despite the field's name, because advance() adds it to an angle
        // in radians: 180 in the file becomes about 3.14.
        p.degreesPerSecond = (c.rotatePerSecond + c.rotatePerSecondVar * spread()) * kDegToRad;
    }
    particles_.push_back(p);
}

// ---- simulation ----

void ParticleSystem::advance(Particle& p, float dt) const {
    if (config_.mode == ParticleConfig::EmitterMode::Gravity) {
        const float length = p.position.length();
        // A particle exactly on the emitter's origin has no outward direction. The zero vector
        // avoids a division by zero and leaves gravity as its only acceleration.
        const Vec2 radial = length > 0 ? p.position * (1 / length) : Vec2();
        // The outward direction turned a quarter anticlockwise: (1, 0) becomes (0, 1).
        const Vec2 tangential(-radial.y, radial.x);
        const Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + config_.gravity;
        // Velocity is updated before position, so this step already moves with the new velocity.
        p.direction += accel * dt;
        p.position += p.direction * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        // Rebuilt from angle and radius on each step, so the previous position plays no part. Both
        // terms are negated: angle 0 with radius 10 lies at (-10, 0).
        p.position = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
    }
    p.color = Color4F(p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
                      p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt);
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::update(float dt) {
    // The dead go first, so their places are free for this frame's births.
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // The last particle fills the gap, which avoids shifting the rest but does not keep
            // their order. `i` stays put because the moved particle has not been processed yet.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        advance(p, dt);
        ++i;
    }
    if (active_) {
        const float rate = config_.emissionRate();
        if (rate > 0) {
            emitCounter_ += dt;
            const float interval = 1 / rate;
            // Time left over carries into the next frame. With 100 particles and a life of 2 the
            // interval is 0.02 s, so a frame of 0.05 s emits two and keeps 0.01 s.
            while (particles_.size() < config_.maxParticles && emitCounter_ >= interval) {
                emit();
                emitCounter_ -= interval;
            }
            // While the system is full, time would pile up and be released as a burst once places
            // came free; the cap leaves at most one birth due.
            if (particles_.size() >= config_.maxParticles) emitCounter_ = std::min(emitCounter_, interval);
        }
        elapsed_ += dt;
        // Tested after emission, so the final frame still gives birth, and a duration of 0 emits
        // during one update. A negative duration never ends here.
        if (config_.duration >= 0 && elapsed_ >= config_.duration) stopSystem();
    }
    // Also reached after an outside call to stopSystem(), once the last particle has died.
    if (!active_ && particles_.empty() && autoRemoveOnFinish_ && getParent()) {
        retain();
        autorelease();  // lives to the end of the frame: this call is still running
        removeFromParentAndCleanup(true);
    }
}

// ---- drawing ----

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (particles_.empty() || !texture_) return;
    const uint8_t opacity = getDisplayedOpacity();
    const Color3B& tint = getDisplayedColor();
    static const Vec2 kWhole[4] = {Vec2(0, 1), Vec2(1, 1), Vec2(0, 0), Vec2(1, 0)};
    QuadBatch batch;
    for (const Particle& p : particles_) {
        const float half = p.size / 2;
        // Rotation comes first, about the origin on which the quad is centred, so the particle
        // spins in place before it is moved to its position.
        const AffineTransform local = AffineTransform::rotationDegrees(p.rotation)
                                          .concat(AffineTransform::translation(p.position.x, p.position.y));
        // The particle's channels run 0..1 and the node's tint 0..255, hence the division: 0.5
        // under a tint of 128 gives 0.251, stored as 64.
        const Color4B color(toByte(p.color.r * tint.r / 255), toByte(p.color.g * tint.g / 255),
                            toByte(p.color.b * tint.b / 255), toByte(p.color.a * opacity / 255));
        batch.addRect(local.concat(nodeToWorld), Rect(-half, -half, p.size, p.size), kWhole, color);
    }
    batch.draw(renderer, texture_.get(), blendModeFor(config_.blend, true, opacity));
}

}  // namespace engine
