// KindWinLayer: the five- (or six-) of-a-kind badge that flies in over the reels, pauses, flies
// out, and takes its layer off the scene. A layer already on screen ignores further show calls.
#pragma once

#include "engine/core/Layer.h"

namespace engine {
class Sprite;
}

class KindWinLayer : public engine::Layer {
  public:
    // Loads the win atlases and parks the badge just off the right edge.
    static KindWinLayer* create();
    // The badge at `point`; loads nothing.
    static KindWinLayer* create(const engine::Vec2& point);
    using Layer::init;
    bool init(bool loadAtlases, const engine::Vec2& point);

    // In to the screen centre, out past the left edge.
    void show5KindWin();
    // In to `first`, out to `second`, with a softer spring.
    void show5KindWin(const engine::Vec2& first, const engine::Vec2& second);
    // The six-of-a-kind picture and sound, with the moves of show5KindWin().
    void show6KindWin();

    engine::Sprite* getBadge() const { return badge_; }

  private:
    // Adds the layer to the running scene; false when it is already shown (or there is no scene).
    bool appear();
    void fly(const engine::Vec2& in, const engine::Vec2& out, float period);
    // In to the screen centre, out past the left edge.
    void flyThroughCentre();

    engine::Sprite* badge_ = nullptr;  // owned as a child
};
