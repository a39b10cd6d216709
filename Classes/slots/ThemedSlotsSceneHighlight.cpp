// The cell highlight: the symbol lifts 20 points and leans away from the centre reel while its
// shadow sinks, once a second; with the theme's animation for the symbol, or the jackpot's.
#include "dialogs/FrameLoop.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Sprite.h"
#include "slots/SlotsColumn.h"
#include "slots/ThemedSlotsScene.h"

namespace {

// The sway goes out for one half beat and back for the next, so a full cycle lasts one second and
// a two-second symbol loop spans exactly two of them.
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

// Skips a null child, so callers can pass the result of a sprite factory straight in and a missing
// picture just leaves the holder without it.
void addCentred(engine::Node* holder, engine::Node* child, const engine::Vec2& offset = engine::Vec2(0, 0)) {
    if (!child) return;
    child->setPosition(offset);
    holder->addChild(child);
}

}  // namespace

// Frames "<stem>0.png" ... played forever, `frameSeconds` each; null when the first is missing.
engine::Sprite* ThemedSlotsScene::loopingSprite(const std::string& stem, int frames, float frameSeconds) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(stem + "0.png");
    engine::Action* loop = frame_loop::create({stem, frame_loop::upTo(frames), frameSeconds});
    // Null also when the loop action cannot be made. The returned sprite has no parent yet, so the
    // caller has to add it to a node.
    if (!sprite || !loop) return nullptr;
    sprite->runAction(loop);
    return sprite;
}

// Stacks the cell on effectLayer_ in place of the reel's own item, which is hidden. The layer is
// not cleared here: callers empty it first and then call once per cell. Clearing the layer does
// not bring the hidden item back; showAllItem() on the column does.
void ThemedSlotsScene::highlightCell(int reel, int row, int symbol, Highlight kind) {
    loadShowResources();  // a machine highlighted before its first show
    SlotsColumn* column = reels_[static_cast<size_t>(reel)];
    column->hideItem(row);
    const engine::Vec2 at = column->getItemPosition(row);
    const std::string cellFrame = theme_->cellBackgroundFrame();
    // Runs from 10 on reel 0 through 0 on reel 2 to -10 on reel 4. The moves use -d, so reel 0
    // leans 10 points left, reel 4 leans 10 right and the centre reel moves straight up.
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

    // Raises a top-layer symbol above the holders of neighbouring cells, which sit at 3. Testing
    // the kind first matters because jackpot cells arrive with 0 as a filler symbol, which must
    // not be looked up.
    const bool onTop = kind == Highlight::Symbol && theme_->isTopLayerSymbol(symbol);
    holder->setPosition(at);
    effectLayer_->addChild(holder, onTop ? 4 : 3);
    holder->runAction(engine::RepeatForever::create(sway(engine::Vec2(-d, 20), 1.05f, 1.05f)));

    addCentred(holder, engine::Sprite::createWithSpriteFrameName(cellFrame));
    if (kind == Highlight::Jackpot) {
        // 27 frames over 2 seconds is about 0.074 seconds each.
        addCentred(holder, loopingSprite("jackpot_anim_", kJackpotFrames, kLoopSeconds / kJackpotFrames));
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
    // The still picture is used just for its size here; it lends its dimensions to the node that
    // carries the animation.
    empty->setContentSize(picture->getContentSize());
    // Every animation's frame names end in "%d.png".
    const std::string stem = animation->format.substr(0, animation->format.rfind("%d"));
    // The test on frames also guards the division. The loop lasts 2 seconds whatever its length:
    // 20 frames get 0.1 seconds each.
    engine::Sprite* looping = animation->frames > 0
                                  ? loopingSprite(stem, animation->frames, kLoopSeconds / animation->frames)
                                  : nullptr;
    if (looping) {
        const engine::Size size = picture->getContentSize();
        looping->setPosition(size.width / 2 + animation->offset.x, size.height / 2 + animation->offset.y);
        empty->addChild(looping);
    }
    return empty;
}
