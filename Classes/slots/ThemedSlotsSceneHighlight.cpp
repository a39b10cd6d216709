// The cell highlight: the symbol lifts 20 points and leans away from the centre reel while its
// shadow sinks, once a second; with the theme's animation for the symbol, or the jackpot's.
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/nodes/Animate.h"
#include "engine/nodes/Animation.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "slots/SlotsColumn.h"
#include "slots/ThemedSlotsScene.h"

namespace {

constexpr float kHalfBeat = 0.5f;
constexpr int kJackpotFrames = 27;
constexpr float kLoopSeconds = 2.0f;

engine::ActionInterval* sway(const engine::Vec2& away, float scaleX, float scaleY) {
    return engine::Sequence::create(
        engine::Spawn::create(engine::MoveBy::create(kHalfBeat, away),
                              engine::ScaleTo::create(kHalfBeat, scaleX, scaleY)),
        engine::Spawn::create(engine::MoveBy::create(kHalfBeat, engine::Vec2(-away.x, -away.y)),
                              engine::ScaleTo::create(kHalfBeat, 1.0f, 1.0f)));
}

// The animation's frames played forever, one loop every `loopSeconds`; null when none exist.
engine::Sprite* loopingSprite(const SymbolAnimation& animation, float loopSeconds) {
    const int count = animation.frames;
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    std::vector<engine::SpriteFrame*> frames;
    for (int i = 0; i < count; ++i) {
        if (engine::SpriteFrame* frame = cache->getSpriteFrameByName(animation.frameName(i)))
            frames.push_back(frame);
    }
    if (frames.empty()) return nullptr;
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frames.front());
    engine::Animation* loop =
        engine::Animation::createWithSpriteFrames(frames, loopSeconds / static_cast<float>(count));
    sprite->runAction(engine::RepeatForever::create(engine::Animate::create(loop)));
    return sprite;
}

void addCentred(engine::Node* holder, engine::Node* child, const engine::Vec2& offset = engine::Vec2(0, 0)) {
    if (!child) return;
    child->setPosition(offset);
    holder->addChild(child);
}

}  // namespace

void ThemedSlotsScene::highlightCell(int reel, int row, int symbol, Highlight kind) {
    SlotsColumn* column = reels_[static_cast<size_t>(reel)];
    column->hideItem(row);
    const engine::Vec2 at = column->getItemPosition(row);
    const std::string cellFrame = theme_->cellBackgroundFrame();
    const float d = 10.0f - 5.0f * static_cast<float>(reel);

    engine::Sprite* shadow = engine::Sprite::createWithSpriteFrameName(cellFrame);
    engine::Sprite* sinking = engine::Sprite::createWithSpriteFrameName(cellFrame);
    engine::Sprite* holder = engine::Sprite::create();
    if (!shadow || !sinking || !holder) return;
    shadow->setPosition(at);
    shadow->setColor(engine::Color3B(0, 0, 0));
    effectLayer_->addChild(shadow, 1);
    sinking->setPosition(at);
    sinking->setColor(engine::Color3B(0, 0, 0));
    sinking->setOpacity(127);
    effectLayer_->addChild(sinking, 2);
    sinking->runAction(engine::RepeatForever::create(sway(engine::Vec2(-d, -20), 1.1f, 1.0f)));

    const bool onTop = kind == Highlight::Symbol && theme_->isTopLayerSymbol(symbol);
    holder->setPosition(at);
    effectLayer_->addChild(holder, onTop ? 4 : 3);
    holder->runAction(engine::RepeatForever::create(sway(engine::Vec2(-d, 20), 1.05f, 1.05f)));

    addCentred(holder, engine::Sprite::createWithSpriteFrameName(cellFrame));
    if (kind == Highlight::Jackpot) {
        addCentred(holder, loopingSprite(SymbolAnimation{0, "jackpot_anim_%d.png", kJackpotFrames, {}},
                                         kLoopSeconds));
        return;
    }
    holder->addChild(makeSymbolContent(symbol));
}

engine::Node* ThemedSlotsScene::makeSymbolContent(int symbol) const {
    auto found = itemMap_.find(symbol);
    engine::Sprite* picture = found == itemMap_.end()
                                  ? engine::Sprite::create()
                                  : engine::Sprite::createWithSpriteFrameName(found->second.imageName);
    if (!picture) picture = engine::Sprite::create();
    picture->setPosition(0, 0);
    const SymbolAnimation* animation = theme_->animationFor(symbol);
    if (!animation) return picture;
    engine::Sprite* empty = engine::Sprite::create();
    empty->setContentSize(picture->getContentSize());
    engine::Sprite* looping = loopingSprite(*animation, kLoopSeconds);
    if (looping) {
        const engine::Size size = picture->getContentSize();
        looping->setPosition(size.width / 2 + animation->offset.x, size.height / 2 + animation->offset.y);
        empty->addChild(looping);
    }
    return empty;
}
