// SetTextAction: sets the text of a TTF label at the moment a sequence reaches it; other nodes are
// left alone.
#pragma once

#include <string>

#include "engine/actions/ActionInstant.h"

class SetTextAction : public engine::ActionInstant {
  public:
    static SetTextAction* create(const std::string& text);
    bool init(const std::string& text);
    void update(float t) override;

  private:
    std::string text_;
};
