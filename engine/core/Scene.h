// Scene: the root of a screen; the director runs one at a time. Covers the whole window.
#pragma once

#include "engine/core/Node.h"

namespace engine {

class Scene : public Node {
  public:
    static Scene* create();
    bool init() override;
};

}  // namespace engine
