/*
 * Builds the default player picture as a sprite stretched to a requested size, or hands back null
 * when the sprite cannot be made.
 */
#include "tournament/MatchAvatar.h"

#include "engine/nodes/Sprite.h"

namespace match_avatar {

namespace {

constexpr const char* kDefaultPicture = "ui/avatar_default.png";

}  // namespace

engine::Sprite* create(const engine::Size& size) {
    engine::Sprite* avatar = engine::Sprite::create(kDefaultPicture);
    if (!avatar) return nullptr;
    const engine::Size picture = avatar->getContentSize();
    // A picture without a size keeps its own scale, because the divisions below would divide by
    // zero.
    if (picture.width > 0 && picture.height > 0) {
        avatar->setScaleX(size.width / picture.width);
        avatar->setScaleY(size.height / picture.height);
    }
    return avatar;
}

void show(engine::Sprite*, const std::string&, const std::string&) {}

}  // namespace match_avatar
