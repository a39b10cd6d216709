/*
 * Draws a reel cell as two sprites: the cell itself shows the background and its child symbol_
 * shows the picture. Frame names are resolved through loadedFrame(), and a stored name changes
 * only after the new frame has been applied, so the getters keep naming what is shown. The other
 * methods use symbol_ unchecked and therefore need an init() that succeeded.
 */
#include "slots/SlotsItem.h"

#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"

namespace {

// Null for a name the cache does not hold; callers turn that into a failed init() or an unchanged
// picture.
engine::SpriteFrame* loadedFrame(const std::string& name) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) engine::log("SlotsItem: no frame %s", name.c_str());
    return frame;
}

}  // namespace

SlotsItem* SlotsItem::create(const std::string& imageName, const std::string& backgroundName) {
    return engine::createRef<SlotsItem>(imageName, backgroundName);
}

bool SlotsItem::init(const std::string& imageName, const std::string& backgroundName) {
    engine::SpriteFrame* background = loadedFrame(backgroundName);
    // Both frames are looked up before either is tested, so a cell missing both logs both names.
    engine::SpriteFrame* image = loadedFrame(imageName);
    if (!background || !image || !initWithSpriteFrame(background)) return false;
    symbol_ = engine::Sprite::createWithSpriteFrame(image);
    if (!symbol_) return false;
    addChild(symbol_, 1);
    imageName_ = imageName;
    backgroundName_ = backgroundName;
    // Has to follow initWithSpriteFrame(), which gives the cell the content size the centre is
    // computed from.
    centreSymbol();
    if (getTexture()) getTexture()->setAliasTexParameters();
    return true;
}

// No centring is needed here: the symbol's place depends on the background's size, which stays the
// same.
void SlotsItem::setImage(const std::string& frameName) {
    engine::SpriteFrame* frame = loadedFrame(frameName);
    if (!frame || !symbol_->initWithSpriteFrame(frame)) return;
    imageName_ = frameName;
}

void SlotsItem::setBackground(const std::string& frameName) {
    engine::SpriteFrame* frame = loadedFrame(frameName);
    if (!frame || !initWithSpriteFrame(frame)) return;
    backgroundName_ = frameName;
    // The new frame may lie in another texture, so the unsmoothed sampling set in init() is
    // applied again.
    if (getTexture()) getTexture()->setAliasTexParameters();
    centreSymbol();
}

// Hides the child only; the cell's background stays drawn.
void SlotsItem::hide() {
    symbol_->setVisible(false);
}

void SlotsItem::show() {
    symbol_->setVisible(true);
}

void SlotsItem::setItemColor(const engine::Color3B& colour) {
    symbol_->setColor(colour);
}

// Child positions count from the cell's lower left corner: a 120 x 100 background puts the symbol
// at 60, 50.
void SlotsItem::centreSymbol() {
    const engine::Size& size = getContentSize();
    symbol_->setPosition(engine::Vec2(size.width / 2, size.height / 2));
}
