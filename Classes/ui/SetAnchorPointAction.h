// SetAnchorPointAction: sets its node's anchor point at the moment a sequence reaches it.
#pragma once

#include "engine/actions/ActionInstant.h"

class SetAnchorPointAction : public engine::ActionInstant {
  public:
    static SetAnchorPointAction* create(const engine::Vec2& anchor);
    bool init(const engine::Vec2& anchor);
    void update(float t) override;

  private:
    engine::Vec2 anchor_;
};
