// Particles emitted from the node's origin and kept in its space: gravity mode (speed, angle,
// gravity, radial and tangential acceleration) or radius mode (circling in or out), each particle
// fading from its start to its end colour and size over its life. Randomness is seeded per system,
// so a run is repeatable.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/core/Node.h"
#include "engine/nodes/ParticleConfig.h"
#include "engine/render/Texture2D.h"

namespace engine {

class ParticleSystem : public Node {
  public:
    // Null when the plist cannot be read or is not a particle system.
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithConfig(const ParticleConfig& config);
    using Node::init;
    bool init(const std::string& plistFile);
    bool init(const ParticleConfig& config);

    const ParticleConfig& getConfig() const { return config_; }
    // Stops emitting; living particles run out.
    void stopSystem();
    // Starts again from nothing.
    void resetSystem();
    bool isActive() const { return active_; }
    size_t getParticleCount() const { return particles_.size(); }
    // Removed from its parent once stopped and empty.
    void setAutoRemoveOnFinish(bool remove) { autoRemoveOnFinish_ = remove; }
    void setDuration(float duration) { config_.duration = duration; }
    void setPosVar(const Vec2& variance) { config_.positionVar = variance; }
    void setBlendFunc(const BlendFunc& blend) { config_.blend = blend; }
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_.get(); }
    void setSeed(unsigned seed) { random_.seed(seed); }

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  private:
    struct Particle {
        Vec2 position;
        Vec2 direction;  // gravity mode: velocity
        float radialAccel = 0, tangentialAccel = 0;
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;  // radius mode
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
    };
    float spread();  // uniform in -1..1
    void emit();
    void advance(Particle& p, float dt) const;

    ParticleConfig config_;
    RefPtr<Texture2D> texture_;
    std::vector<Particle> particles_;
    std::mt19937 random_{0x5eed};
    float emitCounter_ = 0;
    float elapsed_ = 0;
    bool active_ = true;
    bool autoRemoveOnFinish_ = false;
};

}  // namespace engine
