/*
 * Keeps one look per state and lets needsLayout turn the current state into visible children.
 * Setters write to the state's own entry, attach labels and backgrounds as hidden children and ask
 * for a layout; getters fall back to the normal entry for each property separately. Layout
 * requests do nothing until initialisation sets laidOut_, so the first one runs with both the
 * label and the background in place.
 */
#include "engine/nodes/ControlButton.h"

#include <algorithm>

#include "engine/actions/TransformActions.h"
#include "engine/nodes/Creation.h"

namespace engine {
namespace {

// Lets setHighlighted find and stop its own zoom while other actions on the button keep running.
constexpr int kZoomActionTag = 0x7a00;
constexpr float kZoomDuration = 0.05f;
constexpr float kZoomScale = 1.1f;
constexpr int kBackgroundZ = -2;
constexpr int kTitleZ = 1;

}  // namespace

ControlButton* ControlButton::create() {
    return createRef<ControlButton>();
}

ControlButton* ControlButton::create(LabelTTF* title, Scale9Sprite* background) {
    return createInitialised<ControlButton>(
        [&](ControlButton& b) { return b.initWithLabelAndBackgroundSprite(title, background); });
}

ControlButton* ControlButton::create(const std::string& title, const std::string& fontName, float fontSize) {
    LabelTTF* label = LabelTTF::create(title, fontName, fontSize);
    ControlButton* button = create(label, Scale9Sprite::create());
    if (button) button->centreOwnLabel(label);
    return button;
}

ControlButton* ControlButton::create(Scale9Sprite* background) {
    // The label is empty but still matters: titles set later are written into it, so they appear
    // in this font and size.
    LabelTTF* label = LabelTTF::create("", "Arial", 30);
    ControlButton* button = create(label, background);
    if (button) button->centreOwnLabel(label);
    return button;
}

bool ControlButton::init() {
    LabelTTF* label = LabelTTF::create("", "Arial", 12);
    if (!initWithLabelAndBackgroundSprite(label, Scale9Sprite::create())) return false;
    centreOwnLabel(label);
    return true;
}

void ControlButton::centreOwnLabel(LabelTTF* label) {
    centredLabels_.insert(label);
    // The layout run during initialisation did not yet know this label as the button's own, so
    // another one is needed to centre it.
    needsLayout();
}

bool ControlButton::initWithLabelAndBackgroundSprite(LabelTTF* title, Scale9Sprite* background) {
    if (!title || !background || !Control::init()) return false;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    // The label's text and colour are copied into the normal look first, because layout writes the
    // look back into the label. Without the copy, the caller's title would be replaced by an empty
    // string.
    StateLook& normal = own(State::Normal);
    normal.title = title->getString();
    normal.hasTitle = true;
    normal.titleColor = title->getColor();
    normal.hasTitleColor = true;
    setTitleLabelForState(title, State::Normal);
    setBackgroundSpriteForState(background, State::Normal);
    laidOut_ = true;
    needsLayout();
    return true;
}

// Looks up without inserting, unlike own(), so reading a state does not create an entry for it.
const ControlButton::StateLook* ControlButton::look(State state) const {
    auto found = looks_.find(state);
    return found == looks_.end() ? nullptr : &found->second;
}

void ControlButton::setTitleForState(const std::string& title, State state) {
    StateLook& l = own(state);
    l.title = title;
    l.hasTitle = true;
    needsLayout();
}

std::string ControlButton::getTitleForState(State state) const {
    const StateLook* l = look(state);
    // The flag decides, not the text: a state given an empty title shows no text instead of the
    // normal title.
    if (l && l->hasTitle) return l->title;
    const StateLook* normal = look(State::Normal);
    return normal ? normal->title : std::string();
}

void ControlButton::setTitleColorForState(const Color3B& color, State state) {
    StateLook& l = own(state);
    l.titleColor = color;
    l.hasTitleColor = true;
    needsLayout();
}

Color3B ControlButton::getTitleColorForState(State state) const {
    const StateLook* l = look(state);
    if (l && l->hasTitleColor) return l->titleColor;
    const StateLook* normal = look(State::Normal);
    return normal && normal->hasTitleColor ? normal->titleColor : Color3B::WHITE;
}

void ControlButton::setTitleLabelForState(LabelTTF* label, State state) {
    StateLook& l = own(state);
    if (l.label) {
        // The set holds raw pointers, so the old label must leave it before its reference is
        // dropped. Otherwise a later label at the same address could be centred by mistake.
        centredLabels_.erase(l.label.get());
        l.label->removeFromParent();
    }
    l.label.reset(label);
    if (label) {
        // Stays hidden until a layout picks it for the current state.
        label->setVisible(false);
        addChild(label, kTitleZ);
    }
    needsLayout();
}

LabelTTF* ControlButton::getTitleLabelForState(State state) const {
    const StateLook* l = look(state);
    if (l && l->label) return l->label.get();
    const StateLook* normal = look(State::Normal);
    return normal ? normal->label.get() : nullptr;
}

void ControlButton::setBackgroundSpriteForState(Scale9Sprite* sprite, State state) {
    StateLook& l = own(state);
    if (l.background) l.background->removeFromParent();
    l.background.reset(sprite);
    if (sprite) {
        sprite->setVisible(false);
        addChild(sprite, kBackgroundZ);
    }
    needsLayout();
}

void ControlButton::setBackgroundSpriteFrameForState(SpriteFrame* frame, State state) {
    // When no sprite can be made, the state keeps the background it had.
    if (Scale9Sprite* sprite = Scale9Sprite::createWithSpriteFrame(frame))
        setBackgroundSpriteForState(sprite, state);
}

Scale9Sprite* ControlButton::getBackgroundSpriteForState(State state) const {
    const StateLook* l = look(state);
    if (l && l->background) return l->background.get();
    const StateLook* normal = look(State::Normal);
    return normal ? normal->background.get() : nullptr;
}

void ControlButton::setPreferredSize(const Size& size) {
    preferredSize_ = size;
    needsLayout();
}

void ControlButton::setMargins(float horizontal, float vertical) {
    marginH_ = horizontal;
    marginV_ = vertical;
    needsLayout();
}

void ControlButton::setHighlighted(bool highlighted) {
    Control::setHighlighted(highlighted);
    // Stopping the running zoom first keeps a quick press and release from leaving two scale
    // actions working against each other. This happens even when zooming is off, so a zoom begun
    // earlier does not go on.
    stopActionByTag(kZoomActionTag);
    if (!zoomOnTouchDown_) return;
    // A disabled button goes to 1.0 even when highlighted.
    Action* zoom = ScaleTo::create(kZoomDuration, highlighted && isEnabled() ? kZoomScale : 1.0f);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

void ControlButton::needsLayout() {
    if (!laidOut_) return;
    // Everything is hidden before anything is chosen, since a state without its own label or
    // background shows the normal entry's.
    for (auto& entry : looks_) {
        if (entry.second.label) entry.second.label->setVisible(false);
        if (entry.second.background) entry.second.background->setVisible(false);
    }
    const State state = getState();
    LabelTTF* label = getTitleLabelForState(state);
    Scale9Sprite* background = getBackgroundSpriteForState(state);
    Size titleSize;
    if (label) {
        // One label can serve several states, so text and colour are written at each layout. The
        // size is read only afterwards, because it depends on the new text.
        label->setString(getTitleForState(state));
        label->setColor(getTitleColorForState(state));
        label->setVisible(true);
        titleSize = label->getContentSize();
    }
    // Both sides must be positive for the preferred size to count. Otherwise a title of 100 x 20
    // with margins 24 and 12 gives a background of 148 x 44.
    const bool preferred = preferredSize_.width > 0 && preferredSize_.height > 0;
    const Size backgroundSize =
        preferred ? preferredSize_ : Size(titleSize.width + 2 * marginH_, titleSize.height + 2 * marginV_);
    // A preferred size of 80 x 40 with a title of 100 x 20 makes the button 100 x 40, while the
    // background stays 80 x 40 in its middle.
    setContentSize(Size(std::max(titleSize.width, backgroundSize.width),
                        std::max(titleSize.height, backgroundSize.height)));
    const Vec2 centre(getContentSize().width / 2, getContentSize().height / 2);
    if (background) {
        background->setPreferredSize(backgroundSize);
        background->setPosition(centre);
        background->setVisible(true);
    }
    if (label && centredLabels_.count(label)) label->setPosition(centre);
}

}  // namespace engine
