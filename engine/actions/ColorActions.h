// Actions on appearance: FadeIn/Out/To (opacity), TintTo (colour), ProgressTo/FromTo (fill).
#pragma once

#include <cstdint>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Color.h"

namespace engine {

// From the node's opacity at the start to `opacity`.
class FadeTo : public ActionInterval {
  public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    bool initFromTo(float duration, int from, uint8_t to);

  private:
    int from_ = -1;  // -1: the node's opacity at the start
    uint8_t start_ = 255;
    uint8_t end_ = 255;
};

// From fully transparent to opaque, whatever the opacity at the start.
class FadeIn : public FadeTo {
  public:
    static FadeIn* create(float duration);
    bool init(float duration) { return initFromTo(duration, 0, 255); }
};

// From opaque to fully transparent, whatever the opacity at the start.
class FadeOut : public FadeTo {
  public:
    static FadeOut* create(float duration);
    bool init(float duration) { return initFromTo(duration, 255, 0); }
};

class TintTo : public ActionInterval {
  public:
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
    bool init(float duration, const Color3B& color);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    Color3B start_;
    Color3B end_;
};

// Fills a PercentageHolder node (0..100) to a percentage; other nodes are left alone.
class ProgressFromTo : public ActionInterval {
  public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    bool init(float duration, float fromPercentage, float toPercentage);
    void update(float t) override;

  protected:
    float from_ = 0;
    float to_ = 0;
};

// From the node's current percentage.
class ProgressTo : public ProgressFromTo {
  public:
    static ProgressTo* create(float duration, float percentage);
    bool init(float duration, float percentage);
    void startWithTarget(Node* target) override;
};

}  // namespace engine
