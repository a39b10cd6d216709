// Sections: creation and layout; account; bonus countdown and collect button; buttons; life cycle.
// The coin fountain is in TopBarCoins.cpp.
#include "lobby/TopBar.h"

#include <cstdio>

#include "app/Util.h"
#include "data/DataCenter.h"
#include "engine/actions/Actions.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/services/NotificationCenter.h"
#include "lobby/LevelProgress.h"
#include "lobby/TopBarDelegate.h"
#include "ui/KVButton.h"
#include "ui/NumberLabel.h"
#include "ui/NumberType.h"
#include "ui/SoundManager.h"

namespace {

constexpr const char* kFont = "fonts/Bebas Neue.ttf";
constexpr float kFontSize = 32;
constexpr const char* kLevelFont = "fonts/level_font.fnt";
constexpr const char* kClick = "sound/click";
constexpr const char* kMusicOn = "music_on_btn.png";
constexpr const char* kMusicOff = "music_off_btn.png";
// These names are the keys under which the two timers are scheduled, and unscheduling must use the
// same ones.
constexpr const char* kCountdownTimer = "bonusTime";
constexpr const char* kCollectTimer = "bonusBtn";
constexpr float kCountdownInterval = 1.0f;
constexpr float kCollectInterval = 3.0f;
constexpr float kBalanceCountSeconds = 2.0f;
// Tag by which updateAccount finds the bar movement still running from an earlier update.
constexpr int kLevelBarAction = 1;
constexpr engine::Color3B kCoinColour{209, 214, 255};

DataCenter& data() {
    return *Singleton<DataCenter>::getInstance();
}

void playClick() {
    Singleton<SoundManager>::getInstance()->playSound(kClick, false);
}

// A TTF label in the bar's font with the bar's drop shadow.
engine::LabelTTF* shadowedLabel(const std::string& text) {
    engine::LabelTTF* label = engine::LabelTTF::create(text, kFont, kFontSize);
    if (label) label->enableShadow(engine::Size(2, -2), 1, 1);
    return label;
}

// Returns null when the frame cannot be made. Callers that hang further parts on the sprite then
// return early, which leaves those parts null and makes init fail.
engine::Sprite* addFrame(engine::Node* parent, const char* frame, const engine::Vec2& at) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) return nullptr;
    sprite->setPosition(at);
    parent->addChild(sprite);
    return sprite;
}

// Sixteen bytes hold any 32-bit value: the longest, -2147483648, takes 11 characters and the
// terminator. The whole-number percentage in addLevel uses it as well.
std::string levelText(int level) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", level);
    return text;
}

}  // namespace

// --- creation and layout -------------------------------------------------------------------------

TopBar* TopBar::create(TopBarDelegate* delegate) {
    return engine::createRef<TopBar>(delegate);
}

TopBar::~TopBar() {
    // The observer's callback captures this bar, so no registration may outlive it.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

// The add functions tolerate a part that cannot be created, and the check at the end turns any
// such gap into a failed init. The later methods rely on this: they use the part pointers without
// testing them. A new part that is used unchecked belongs in that list too.
bool TopBar::init(TopBarDelegate* delegate) {
    if (!initWithSpriteFrameName("top_bg.png")) return false;
    delegate_ = delegate;
    const engine::Size bar = getContentSize();
    addBalance(bar);
    addLevel(bar);
    addBonus(bar);
    addSwitches(bar);
    return coinLabel_ && buyButton_ && levelBar_ && percentLabel_ && levelLabel_ && timerLabel_ &&
           collectButton_ && collectPicture_ && bonusAmountLabel_ && musicButton_ && settingsButton_;
}

// Shared wiring for the buy, collect, music and settings buttons. The position is in the
// coordinates of the given parent, and the member function runs when a touch is released inside
// the button.
KVButton* TopBar::addButton(engine::Node* parent, const char* frame, const engine::Vec2& at,
                            void (TopBar::*action)()) {
    KVButton* button = KVButton::create(frame, true);
    if (!button) return nullptr;
    button->setPosition(at);
    // The button is a descendant of the bar, so the handler never outlives the bar.
    button->addTargetWithActionForControlEvents(
        button, [this, action](engine::Ref*, engine::Control::EventType) { (this->*action)(); },
        engine::Control::TouchUpInside);
    parent->addChild(button);
    return button;
}

void TopBar::addBalance(const engine::Size& bar) {
    coinLabel_ = NumberLabel::create(data().getCoin(), kFont, kFontSize, "", "", NumberTypeDollar);
    if (coinLabel_) {
        // Anchored at the right edge, so the end of the number stays at x = 245 and longer
        // balances grow to the left.
        coinLabel_->setAnchorPoint(engine::Vec2(1, 0.5f));
        coinLabel_->setPosition(245, bar.height / 2);
        coinLabel_->setColor(kCoinColour);
        coinLabel_->setLabelSize(engine::Size(135, 40));
        addChild(coinLabel_);
    }
    engine::Sprite* buyPicture = addFrame(this, "buy_pic.png", engine::Vec2(bar.width / 2, bar.height / 2));
    if (!buyPicture) return;
    buyButton_ = addButton(buyPicture, "buy_btn.png", engine::Vec2(bar.width / 2 - 226.3f, bar.height / 2),
                           &TopBar::buyCoinsAction);
    // The parent picture gives the look; the button over it is fully transparent and is there for
    // its touches.
    if (buyButton_) buyButton_->setOpacity(0);
}

void TopBar::addLevel(const engine::Size& bar) {
    engine::Sprite* background =
        addFrame(this, "level_progress_bar_bg.png", engine::Vec2(bar.width / 2 - 28.5f, bar.height / 2));
    if (!background) return;
    const engine::Size back = background->getContentSize();
    // The first value is set at once, without movement; later changes are animated by
    // updateAccount.
    const float p = LevelProgress::percent(data().experience, data().levelMaxXp);
    levelBar_ =
        engine::ProgressTimer::create(engine::Sprite::createWithSpriteFrameName("level_progress_bar.png"));
    if (levelBar_) {
        levelBar_->setType(engine::ProgressTimer::Type::Bar);
        // A midpoint at x = 0 together with a change rate of (1, 0) makes the bar grow from its
        // left edge, in width only.
        levelBar_->setMidpoint(engine::Vec2(0, 0));
        levelBar_->setBarChangeRate(engine::Vec2(1, 0));
        levelBar_->setPosition(back.width / 2, back.height / 2);
        levelBar_->setPercentage(p);
        background->addChild(levelBar_);
    }
    // Only a starting text: 42.7 shows as "42 %" here, and the first draw replaces it with "42.70
    // %".
    percentLabel_ = shadowedLabel(levelText(static_cast<int>(p)) + " %");
    if (percentLabel_) {
        percentLabel_->setAnchorPoint(engine::Vec2(1, 0.5f));
        percentLabel_->setPosition(back.width - 25, back.height / 2 - 2);
        background->addChild(percentLabel_);
    }
    engine::Sprite* star =
        addFrame(this, "level_star.png", engine::Vec2(bar.width / 2 - 112.4f, bar.height / 2));
    if (!star) return;
    const engine::Size starSize = star->getContentSize();
    levelLabel_ = engine::LabelBMFont::create("", kLevelFont, engine::TextHAlignment::Center);
    if (!levelLabel_) return;
    levelLabel_->setPosition(starSize.width / 2 - 2, starSize.height / 2 - 2);
    levelLabel_->setColor(engine::Color3B::WHITE);
    star->addChild(levelLabel_);
    // Has to come after the null check and after levelLabel_ is set, because showLevel writes to
    // the label directly. It supplies the text that was left empty at creation.
    showLevel(data().level);
}

void TopBar::addBonus(const engine::Size& bar) {
    // The countdown and the collect button share this one place, which works because they are not
    // shown together.
    const engine::Vec2 at(bar.width / 2 + 210, bar.height / 2);
    if (engine::Sprite* background = addFrame(this, "level_progress_bar_bg.png", at)) {
        const engine::Size back = background->getContentSize();
        timerLabel_ = shadowedLabel("--:--:--");
        if (timerLabel_) {
            timerLabel_->setPosition(back.width / 2, back.height / 2 - 2);
            timerLabel_->setVisible(false);
            background->addChild(timerLabel_);
        }
    }
    collectButton_ = addButton(this, "collect_btn.png", at, &TopBar::collectAction);
    if (!collectButton_) return;
    collectButton_->setVisible(false);
    const engine::Size button = collectButton_->getContentSize();
    const engine::Vec2 middle(button.width / 2, button.height / 2 - 2);
    collectPicture_ = engine::Sprite::create("ui/topbar_collect.png");
    if (collectPicture_) {
        collectPicture_->setPosition(middle);
        collectButton_->addChild(collectPicture_);
    }
    // Created empty, as the amount is filled in when the button is shown. It lies on the same spot
    // as the picture, and bonusBtnSchedule alternates the two.
    bonusAmountLabel_ = shadowedLabel("");
    if (bonusAmountLabel_) {
        bonusAmountLabel_->setPosition(middle);
        collectButton_->addChild(bonusAmountLabel_);
    }
}

void TopBar::addSwitches(const engine::Size& bar) {
    musicButton_ = addButton(this, data().isMusic() ? kMusicOn : kMusicOff,
                             engine::Vec2(bar.width / 2 + 370, bar.height / 2), &TopBar::musicAction);
    settingsButton_ = addButton(this, "setting_btn.png", engine::Vec2(bar.width / 2 + 425, bar.height / 2),
                                &TopBar::settingAction);
}

// --- account -------------------------------------------------------------------------------------

void TopBar::showLevel(int level) {
    levelLabel_->setString(levelText(level));
    // The scale depends on the level, so it is renewed with every change of text.
    levelLabel_->setScale(LevelProgress::labelScale(level));
}

// Brings balance, level and experience bar in line with the data centre. It runs through the
// payment notification, so whoever changes the account stores the new values first and posts
// afterwards.
void TopBar::updateAccount() {
    engine::log("TopBar updateAccount");
    coinLabel_->setNumber(data().getCoin(), true, kBalanceCountSeconds);
    showLevel(data().level);
    const float target = LevelProgress::percent(data().experience, data().levelMaxXp);
    const float shown = levelBar_->getPercentage();
    // An older movement must stop first, or two actions would set the percentage against each
    // other. The new one carries on from the percentage now on screen, and its duration is worked
    // out from that and the target. A target below the shown value moves the bar backwards.
    levelBar_->stopActionByTag(kLevelBarAction);
    engine::Action* move = engine::ProgressTo::create(LevelProgress::barSeconds(shown, target), target);
    move->setTag(kLevelBarAction);
    levelBar_->runAction(move);
}

void TopBar::draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) {
    Sprite::draw(renderer, nodeToWorld);
    char text[32];
    // Reading the bar on every draw lets the text follow a running movement without a timer of its
    // own.
    std::snprintf(text, sizeof text, "%.2f %%", static_cast<double>(levelBar_->getPercentage()));
    percentLabel_->setString(text);
}

// --- bonus countdown and collect button ----------------------------------------------------------

void TopBar::setCollectBtnVisible(bool visible) {
    // Switches between two states, each with its own timer: the old timer is removed before the
    // new one is scheduled, so only one of them runs afterwards.
    collectButton_->setVisible(visible);
    timerLabel_->setVisible(!visible);
    if (visible) {
        unschedule(kCountdownTimer);
        bonusAmountLabel_->setString("$ " + Util::formatCoins(data().bonusCreditsToAward));
        // The amount starts visible and the picture hidden. They must start opposite to each
        // other, because the timer works out both from the picture's state alone.
        bonusAmountLabel_->setVisible(true);
        collectPicture_->setVisible(false);
        schedule(
            kCollectTimer, [this](float) { bonusBtnSchedule(); }, kCollectInterval);
    } else {
        unschedule(kCollectTimer);
        // Until the first tick the label keeps its previous text, which is "--:--:--" the first
        // time.
        schedule(
            kCountdownTimer, [this](float) { bonusTimeSchedule(); }, kCountdownInterval);
    }
}

void TopBar::bonusTimeSchedule() {
    // No counter is kept here; each tick asks the data centre for the seconds left. With 1 left
    // the time is still shown, while 0 or less brings up the collect button.
    const int left = data().getSpecialBonusTimeout();
    if (left < 1) {
        unschedule(kCountdownTimer);
        setCollectBtnVisible(true);
        return;
    }
    timerLabel_->setString(Util::formatTimeout(left));
}

void TopBar::bonusBtnSchedule() {
    // The picture's present state decides: if it is showing, it gives way to the amount, and
    // otherwise it returns. Each therefore stays for one interval of three seconds.
    const bool showAmount = collectPicture_->isVisible();
    collectPicture_->setVisible(!showAmount);
    bonusAmountLabel_->setVisible(showAmount);
}

// --- buttons -------------------------------------------------------------------------------------

void TopBar::buyCoinsAction() {
    playClick();
    if (delegate_) delegate_->onBuyCoins();
}

void TopBar::settingAction() {
    playClick();
    if (delegate_) delegate_->onSettings();
}

void TopBar::collectAction() {
    playClick();
    // Hidden at once, so the bonus cannot be asked for twice.
    collectButton_->setVisible(false);
    // Without this the timer would go on toggling the children of a hidden button. The countdown
    // label is hidden as well, so this place stays empty until setCollectBtnVisible is called
    // again, with true or false.
    unschedule(kCollectTimer);
    if (delegate_) delegate_->onCollectBonus();
}

void TopBar::musicAction() {
    playClick();
    engine::SimpleAudioEngine* audio = engine::SimpleAudioEngine::getInstance();
    // The new state follows from the music setting alone and is written to both settings, so sound
    // effects and music always leave this method switched the same way.
    const bool turnOn = !data().isMusic();
    data().setSoud(turnOn);
    data().setMusic(turnOn);
    musicButton_->setBackgroundImage(turnOn ? kMusicOn : kMusicOff, true);
    const float volume = turnOn ? 1.0f : 0.0f;
    audio->setEffectsVolume(volume);
    audio->setBackgroundMusicVolume(volume);
    // The next spin starts the theme music from its beginning.
    if (turnOn) Singleton<SoundManager>::getInstance()->stopMusic();
}

// --- life cycle ----------------------------------------------------------------------------------

void TopBar::onEnterTransitionDidFinish() {
    Sprite::onEnterTransitionDidFinish();
    // Registered only once the transition has ended, so a payment posted before that does not
    // reach this bar. The callback captures this bar, which is why onExit takes the registration
    // back.
    engine::NotificationCenter::getInstance()->addObserver(this, kPaymentNotification,
                                                           [this](engine::Ref*) { updateAccount(); });
}

void TopBar::onExit() {
    engine::NotificationCenter::getInstance()->removeObserver(this, kPaymentNotification);
    Sprite::onExit();
}

void TopBar::resetCoin() {
    // This bar refreshes through its own observer rather than by a direct call, so nothing happens
    // to it while it is not registered.
    engine::NotificationCenter::getInstance()->postNotification(kPaymentNotification);
}
