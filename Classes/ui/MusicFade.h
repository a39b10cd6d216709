// MusicFade: moves the music volume from where it is to a target over a duration, and can pause
// the music when it stops (at its end, or early when its node's actions are stopped).
#pragma once

#include "engine/actions/ActionInterval.h"

class MusicFade : public engine::ActionInterval {
  public:
    static MusicFade* create(float duration, float targetVolume, bool pauseAtEnd);
    bool init(float duration, float targetVolume, bool pauseAtEnd);

    void startWithTarget(engine::Node* target) override;
    void update(float t) override;
    void stop() override;

  private:
    float targetVolume_ = 0;
    float startVolume_ = 0;
    bool pauseAtEnd_ = false;
};
