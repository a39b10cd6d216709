// Sections: pictures; factories; initialisation; replacing images and title.
#include "ui/KVButton.h"

#include "engine/base/Values.h"
#include "engine/nodes/Creation.h"

namespace {

using State = engine::Control::State;

// Font of the empty title that initBase creates for buttons made without text.
constexpr const char* kBlankFont = "Arial";
constexpr float kBlankFontSize = 30;
constexpr engine::Size kTitleShadowOffset{2, -2};

// --- pictures ------------------------------------------------------------------------------------

engine::Scale9Sprite* picture(const std::string& image, bool fromAtlas) {
    return fromAtlas ? engine::Scale9Sprite::createWithSpriteFrameName(image)
                     : engine::Scale9Sprite::create(image);
}

// Creates a new sprite on each call, so the highlighted and disabled states never share a node.
engine::Scale9Sprite* dimmedPicture(const std::string& image, bool fromAtlas) {
    engine::Scale9Sprite* sprite = picture(image, fromAtlas);
    if (sprite) sprite->setColor(KVButton::kDimmed);
    return sprite;
}

// The state's own image if the dictionary names one, else the normal image dimmed.
engine::Scale9Sprite* statePicture(const std::string& normal, const std::string* own, bool fromAtlas) {
    return own ? picture(*own, fromAtlas) : dimmedPicture(normal, fromAtlas);
}

// The result points into the dictionary's own string, so it may be used only while the dictionary
// keeps that entry. A null dictionary or a missing key gives null.
const std::string* entry(const engine::Dictionary* images, const char* key) {
    const engine::String* value = images ? images->stringForKey(key) : nullptr;
    return value ? &value->getString() : nullptr;
}

}  // namespace

// --- factories -----------------------------------------------------------------------------------

KVButton* KVButton::create() {
    return engine::createRef<KVButton>();
}

KVButton* KVButton::create(const std::string& image, bool fromAtlas) {
    // The lambda picks which initialiser runs on the new button; the other factories with
    // arguments work the same way.
    return engine::createInitialised<KVButton>(
        [&](KVButton& b) { return b.initWithImage(image, fromAtlas); });
}

KVButton* KVButton::create(const engine::Dictionary* images, bool fromAtlas) {
    return engine::createInitialised<KVButton>(
        [&](KVButton& b) { return b.initWithDictionary(images, fromAtlas); });
}

KVButton* KVButton::create(const std::string& text, const std::string& font, float size,
                           const std::string& image, bool fromAtlas) {
    return engine::createInitialised<KVButton>(
        [&](KVButton& b) { return b.initWithTitle(text, font, size, image, fromAtlas); });
}

KVButton* KVButton::create(const std::string& text, const std::string& font, float size,
                           const engine::Vec2& titlePosition, const std::string& image, bool fromAtlas) {
    return engine::createInitialised<KVButton>(
        [&](KVButton& b) { return b.initWithTitle(text, font, size, titlePosition, image, fromAtlas); });
}

KVButton* KVButton::createAsView(const std::string& image, bool fromAtlas) {
    return engine::createInitialised<KVButton>([&](KVButton& b) { return b.initAsView(image, fromAtlas); });
}

// --- initialisation ------------------------------------------------------------------------------

bool KVButton::initBase(engine::Scale9Sprite* background) {
    // The title is empty but present, because applyStateImages positions it and setText fills it
    // in later.
    if (!initWithLabelAndBackgroundSprite(engine::LabelTTF::create("", kBlankFont, kBlankFontSize),
                                          background)) {
        return false;
    }
    // A press is shown by the highlighted picture, not by a change of size.
    setZoomOnTouchDown(false);
    return true;
}

bool KVButton::init() {
    return initBase(engine::Scale9Sprite::create());
}

bool KVButton::initAsView(const std::string&, bool) {
    return init();
}

bool KVButton::initWithImage(const std::string& image, bool fromAtlas) {
    if (!initBase(picture(image, fromAtlas))) return false;
    // The two nulls stand for "no picture of its own", so both states get the normal image dimmed.
    applyStateImages(image, nullptr, nullptr, fromAtlas);
    return true;
}

bool KVButton::initWithDictionary(const engine::Dictionary* images, bool fromAtlas) {
    const std::string* normal = entry(images, "normal");
    // A dictionary without "normal" cannot make a button: refused instead of read.
    if (!normal || !initBase(picture(*normal, fromAtlas))) return false;
    // Either key may be missing: with only "highlight" given, the disabled state shows the dimmed
    // normal image.
    applyStateImages(*normal, entry(images, "highlight"), entry(images, "disable"), fromAtlas);
    return true;
}

// Completes a button whose normal background is already set. initBase must have succeeded first,
// since the title label is used here without a check.
void KVButton::applyStateImages(const std::string& normal, const std::string* highlight,
                                const std::string* disable, bool fromAtlas) {
    engine::Scale9Sprite* highlighted = statePicture(normal, highlight, fromAtlas);
    setBackgroundSpriteForState(highlighted, State::Highlighted);
    setBackgroundSpriteForState(statePicture(normal, disable, fromAtlas), State::Disabled);
    // The button takes its size from the highlighted picture, not the normal one. A 120 by 60
    // highlight over a 100 by 50 normal image gives 120 by 60.
    if (highlighted) setPreferredSize(highlighted->getOriginalSize());
    // The empty title sits mid-image, so a later setText reads centred.
    const engine::Size size = getPreferredSize();
    getTitleLabelForState(State::Normal)->setPosition(size.width / 2, size.height / 2);
}

// Reads font, size and position from the fields, so these must be set before the first call. Each
// call returns a separate label with the same shadow.
engine::LabelTTF* KVButton::makeTitle(const std::string& text) const {
    engine::LabelTTF* label = engine::LabelTTF::create(text, titleFont_, titleSize_);
    if (!label) return nullptr;
    label->setPosition(titlePosition_);
    label->enableShadow(kTitleShadowOffset, 1.0f, 1.0f);
    return label;
}

bool KVButton::initWithTitle(const std::string& text, const std::string& font, float size,
                             const std::string& image, bool fromAtlas) {
    // This sprite serves only to measure the image; the overload called below creates its own. For
    // an image of 200 by 80 the title goes to (100, 40).
    engine::Scale9Sprite* background = picture(image, fromAtlas);
    if (!background) return false;
    const engine::Size imageSize = background->getOriginalSize();
    return initWithTitle(text, font, size, engine::Vec2(imageSize.width / 2, imageSize.height / 2), image,
                         fromAtlas);
}

bool KVButton::initWithTitle(const std::string& text, const std::string& font, float size,
                             const engine::Vec2& titlePosition, const std::string& image, bool fromAtlas) {
    // Stored before anything else because makeTitle, called in the next step, reads all three.
    titleFont_ = font;
    titleSize_ = size;
    titlePosition_ = titlePosition;
    if (!initWithLabelAndBackgroundSprite(makeTitle(text), picture(image, fromAtlas))) return false;
    engine::Scale9Sprite* highlighted = dimmedPicture(image, fromAtlas);
    setBackgroundSpriteForState(highlighted, State::Highlighted);
    setBackgroundSpriteForState(dimmedPicture(image, fromAtlas), State::Disabled);
    for (State state : {State::Normal, State::Highlighted, State::Disabled}) {
        // Each state gets a label of its own, which lets the colours set below differ between
        // states.
        setTitleLabelForState(makeTitle(text), state);
    }
    // The text darkens with its picture, in the highlighted and in the disabled state.
    setTitleColorForState(kDimmed, State::Highlighted);
    setTitleColorForState(kDimmed, State::Disabled);
    setZoomOnTouchDown(false);
    if (highlighted) setPreferredSize(highlighted->getOriginalSize());
    return true;
}

// --- replacing images and title ------------------------------------------------------------------

void KVButton::setBackgroundImage(const std::string& image, bool fromAtlas) {
    // Replaces the pictures of all three states together; otherwise a press would bring back the
    // old image. The size is not set here, unlike in the initialisers.
    setBackgroundSpriteForState(picture(image, fromAtlas), State::Normal);
    setBackgroundSpriteForState(dimmedPicture(image, fromAtlas), State::Highlighted);
    setBackgroundSpriteForState(dimmedPicture(image, fromAtlas), State::Disabled);
}

void KVButton::setBackgroundImage(const engine::Dictionary* images, bool fromAtlas) {
    const std::string* normal = entry(images, "normal");
    // Checked before the first replacement, so a dictionary without "normal" leaves all the old
    // pictures in place.
    if (!normal) return;
    setBackgroundSpriteForState(picture(*normal, fromAtlas), State::Normal);
    setBackgroundSpriteForState(statePicture(*normal, entry(images, "highlight"), fromAtlas),
                                State::Highlighted);
    setBackgroundSpriteForState(statePicture(*normal, entry(images, "disable"), fromAtlas), State::Disabled);
}

void KVButton::setText(const std::string& text) {
    // The title is held per state, so setting only the normal one would let the old text reappear
    // on a press or when the button is disabled.
    for (State state : {State::Normal, State::Highlighted, State::Disabled}) setTitleForState(text, state);
}
