// The player pictures of the tournament rows and the result dialog.
#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Sprite;
}

namespace match_avatar {

// A picture scaled to `size`, showing the default avatar.
engine::Sprite* create(const engine::Size& size);
// Shows the avatar of player `uid` from `url` (both may be empty).
void show(engine::Sprite* avatar, const std::string& uid, const std::string& url);

}  // namespace match_avatar
