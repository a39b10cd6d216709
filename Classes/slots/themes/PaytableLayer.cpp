/*
 * Builds a paged picture screen on demand and tears it down again. show() empties the layer and
 * builds a nested tree of cover, background, picture, and on the picture the buttons and the page;
 * if a piece is missing, the partial tree is removed. The arrows move currentPage_ within 1 to
 * pageCount_ and reload the one page sprite. clear() ends each showing and nulls the child
 * pointers, and a null page_ is how the arrow handlers know that nothing is shown.
 */
#include "slots/themes/PaytableLayer.h"

#include "data/Singleton.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "ui/KVButton.h"
#include "ui/SoundManager.h"

namespace {

const engine::Vec2 kBackgroundCentre(537, 330);
constexpr float kPictureLift = 20;

void click() {
    Singleton<SoundManager>::getInstance()->playClick();
}

}  // namespace

PaytableLayer* PaytableLayer::create(const PaytableTheme& values) {
    return engine::createRef<PaytableLayer>(values);
}

bool PaytableLayer::init(const PaytableTheme& values) {
    if (!Layer::init()) return false;
    // Keeps a copy, so the caller's values need not outlive the layer.
    values_ = values;
    return true;
}

void PaytableLayer::show() {
    clear();
    pageCount_ = values_.pages;
    currentPage_ = 1;
    // A failed build may already have added some children, which is why the layer is cleared again
    // below.
    if (build()) return;
    engine::log("PaytableLayer: cannot show the %s paytable", values_.word.c_str());
    clear();
}

void PaytableLayer::dismiss() {
    clear();
}

// Loads the three large pictures before adding anything, then places each piece relative to its
// parent. Returns false as soon as something is missing and leaves the tidying to show().
bool PaytableLayer::build() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    engine::LayerColor* cover = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), 960, 640);
    engine::Sprite* background = engine::Sprite::create(values_.backgroundFile());
    engine::Sprite* picture = engine::Sprite::create(values_.pictureFile());
    if (!cover || !background || !picture) return false;
    // A layer ignores its anchor for positioning by default; without this the top-centre anchor
    // set next would not line the cover up with the top of the window.
    cover->ignoreAnchorPointForPosition(false);
    cover->setAnchorPoint(engine::Vec2(0.5f, 1));
    cover->setPosition(engine::Vec2(window.width / 2, window.height));
    addChild(cover);
    background->setPosition(kBackgroundCentre);
    cover->addChild(background);
    const engine::Size& bg = background->getContentSize();
    picture->setPosition(engine::Vec2(bg.width / 2, bg.height / 2 + kPictureLift));
    background->addChild(picture);

    const engine::Size& size = picture->getContentSize();
    // Offsets in the theme count down from the top of the picture, while y grows upwards: a height
    // of 600 and an offset of 50 give y = 550.
    const float arrowsY = size.height - values_.arrowsFromTop;
    left_ = addButton(picture, values_.arrowFile(), engine::Vec2(size.width / 2 - values_.arrowX, arrowsY),
                      &PaytableLayer::leftAction);
    right_ = addButton(picture, values_.arrowFile(), engine::Vec2(size.width / 2 + values_.arrowX, arrowsY),
                       &PaytableLayer::rightAction);
    back_ = addButton(picture, values_.backFile(),
                      engine::Vec2(size.width / 2, size.height - values_.backFromTop),
                      &PaytableLayer::backAction);
    page_ = engine::Sprite::create(values_.pageFile(1));
    if (!left_ || !right_ || !back_ || !page_) return false;
    // Both arrows use the same image, so the right one is mirrored.
    right_->setScaleX(-1);
    left_->setEnabled(false);
    // Page 1 has nothing to its left, and a paytable of one page starts with both arrows off.
    right_->setEnabled(pageCount_ > 1);
    page_->setPosition(engine::Vec2(size.width / 2, size.height - values_.pageFromTop));
    picture->addChild(page_);
    return true;
}

// Returns null without adding anything if the image cannot be loaded, which build() treats as
// failure. The parent owns the button; the caller's pointer is just for access.
KVButton* PaytableLayer::addButton(engine::Node* parent, const std::string& file, const engine::Vec2& at,
                                   void (PaytableLayer::*handler)()) {
    KVButton* button = KVButton::create(file, false);
    if (!button) return nullptr;
    button->setPosition(at);
    button->addTargetWithActionForControlEvents(
        this, [this, handler](engine::Ref*, engine::Control::EventType) { (this->*handler)(); },
        engine::Control::TouchDown);
    parent->addChild(button);
    return button;
}

void PaytableLayer::leftAction() {
    if (!page_) return;
    click();
    // From page 3 this goes to 2 and leaves the arrow on. From page 2 it goes to 1 and switches
    // the arrow off.
    if (currentPage_ - 1 > 1) {
        currentPage_ -= 1;
    } else {
        currentPage_ = 1;
        left_->setEnabled(false);
    }
    right_->setEnabled(true);
    showCurrentPage();
}

void PaytableLayer::rightAction() {
    if (!page_) return;
    click();
    currentPage_ += 1;
    // With three pages, the step from 2 reaches 3 and switches the arrow off. The clamp keeps the
    // number in range if the handler is called again on the last page.
    if (currentPage_ >= pageCount_) {
        currentPage_ = pageCount_;
        right_->setEnabled(false);
    }
    left_->setEnabled(true);
    showCurrentPage();
}

void PaytableLayer::backAction() {
    click();
    dismiss();
}

// Loads the new picture into the existing sprite, so page_ stays the same child of the picture.
// Callers must have checked that page_ is not null.
void PaytableLayer::showCurrentPage() {
    if (!page_->initWithFile(values_.pageFile(currentPage_))) {
        engine::log("PaytableLayer: no page %d of the %s paytable", currentPage_, values_.word.c_str());
    }
}

void PaytableLayer::clear() {
    // Removing the cover releases the whole tree beneath it, so the raw pointers into it have to
    // be nulled here as well.
    removeAllChildren();
    left_ = right_ = back_ = nullptr;
    page_ = nullptr;
}
