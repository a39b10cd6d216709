// ChangeImageAction: re-initialises a sprite from another picture (an atlas frame or an image file)
// at the moment a sequence reaches it. Re-initialising also returns the anchor to the centre and the
// colour and opacity to their defaults. Other nodes are left alone.
#pragma once

#include <string>

#include "engine/actions/ActionInstant.h"

class ChangeImageAction : public engine::ActionInstant {
  public:
    static ChangeImageAction* create(const std::string& name, bool fromAtlas);
    bool init(const std::string& name, bool fromAtlas);
    void update(float t) override;

  private:
    std::string name_;
    bool fromAtlas_ = false;
};
