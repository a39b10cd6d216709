/*
 * Lays out the start-up picture as children of a given layer, placed relative to the window size.
 * Each element is created on its own and skipped if that fails, so the rest of the splash still
 * appears.
 */
#include "lobby/SplashScreen.h"

#include "BuildSettings.h"
#include "engine/core/Director.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Sprite.h"

namespace splash {

namespace {

engine::LabelTTF* addShadowedText(engine::Node* layer, const std::string& text, float size,
                                  const engine::Vec2& position) {
    engine::LabelTTF* label = engine::LabelTTF::create(text, kFont, size);
    if (!label) return nullptr;
    label->enableShadow(engine::Size(2, -2), 1, 1);
    label->setPosition(position);
    layer->addChild(label);
    return label;
}

}  // namespace

engine::LabelTTF* build(engine::Node* layer, const std::string& status) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    if (engine::Sprite* background = engine::Sprite::create(kBackground)) {
        background->setPosition(win.width / 2, win.height / 2);
        layer->addChild(background);
    }
    if (engine::Sprite* logo = engine::Sprite::createWithSpriteFrameName(kLogoFrame)) {
        // In a window 600 high the logo sits at 400 and the status line at 600 / 3 - 40 = 160.
        logo->setPosition(win.width / 2, win.height * 2 / 3);
        layer->addChild(logo);
    }
    // Null if the label could not be created, so a caller that changes the status later has to
    // check.
    engine::LabelTTF* label =
        addShadowedText(layer, status, 50, engine::Vec2(win.width / 2, win.height / 3 - 40));
    addShadowedText(layer, settings::kCopyright, 28, engine::Vec2(win.width / 2, 31));
    return label;
}

}  // namespace splash
