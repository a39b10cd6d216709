// SetColorAction: colours a TTF label at the moment a sequence reaches it; other nodes are left
// alone. Two of them with waits in a repeat-forever make the banners blink.
#pragma once

#include "engine/actions/ActionInstant.h"
#include "engine/base/Color.h"

class SetColorAction : public engine::ActionInstant {
  public:
    static SetColorAction* create(const engine::Color3B& color);
    bool init(const engine::Color3B& color);
    void update(float t) override;

  private:
    engine::Color3B color_;
};
