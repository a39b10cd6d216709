// RevealWindow: a clipping window whose visible size can be set (the win banners' unveiling window),
// the node kind a ScrollAction works on.
#pragma once

#include "engine/base/Geometry.h"

class RevealWindow {
  public:
    virtual ~RevealWindow() = default;
    virtual void setRevealSize(const engine::Size& size) = 0;
};
