// Sections: creation; ticking; the cards.
#include "tournament/QuickTimer.h"

#include <cmath>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "tournament/QuickTimeCard.h"
#include "tournament/QuickTimerDelegate.h"

namespace {

constexpr const char* kTickKey = "quickTimerTick";
constexpr float kCardX[] = {18, 50, 90, 122};
constexpr float kCardScaleY = 0.96f;

}  // namespace

// --- creation ------------------------------------------------------------------------------------

QuickTimer* QuickTimer::create(int seconds, QuickTimerDelegate* delegate) {
    return engine::createRef<QuickTimer>(seconds, delegate);
}

bool QuickTimer::init(int seconds, QuickTimerDelegate* delegate) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/brek_timer.plist",
                                                                     "ui/brek_timer.pvr.ccz");
    if (!initWithSpriteFrameName("brek_time_bg.png")) return false;
    delegate_ = delegate;
    remaining_ = clampSeconds(seconds);
    const FormatTime time = formatTime();
    const int digits[] = {time.minutes / 10, time.minutes % 10, time.seconds / 10, time.seconds % 10};
    const float y = std::trunc(getContentSize().height / 2 + 4);
    for (size_t i = 0; i < cards_.size(); ++i) {
        cards_[i] = QuickTimeCard::create(digits[i]);
        if (!cards_[i]) return false;
        cards_[i]->setScaleY(kCardScaleY);
        cards_[i]->setPosition(kCardX[i], y);
        addChild(cards_[i]);
    }
    return true;
}

int QuickTimer::clampSeconds(int seconds) {
    if (seconds > kMaxSeconds) {
        engine::log("server time error > max");
        return kMaxSeconds;
    }
    if (seconds < 0) {
        engine::log("server time error < min");
        return 0;
    }
    return seconds;
}

// --- ticking -------------------------------------------------------------------------------------

void QuickTimer::start() {
    schedule(
        kTickKey, [this](float) { updateTimer(); }, kTickSeconds);
}

void QuickTimer::resetTimer(int seconds) {
    // Clamped like the first time: a tens digit of 10 or more, or a negative one, has no card.
    remaining_ = clampSeconds(seconds);
    // Ticking first, so a countdown reset to zero stops at once and tells its delegate only once.
    start();
    updateTimer();
    // A count reset to zero is not ticked down, and still must not keep showing the old time.
    setTimeCard(formatTime());
}

void QuickTimer::fixTimer(int seconds) {
    if (std::abs(static_cast<long long>(remaining_) - seconds) <= kFixTolerance) return;
    resetTimer(seconds);
}

void QuickTimer::updateTimer() {
    if (remaining_ > 0) {
        --remaining_;
        setTimeCard(formatTime());
        return;
    }
    unschedule(kTickKey);
    if (delegate_) delegate_->onTimesUp();
}

bool QuickTimer::isTicking() const {
    return isScheduled(kTickKey);
}

// --- the cards -----------------------------------------------------------------------------------

FormatTime QuickTimer::formatTime() const {
    return FormatTime{remaining_ % 60, remaining_ / 60};
}

void QuickTimer::setTimeCard(const FormatTime& time) {
    cards_[3]->setTCNumber(time.seconds % 10);
    cards_[2]->setTCNumber(time.seconds / 10);
    cards_[1]->setTCNumber(time.minutes % 10);
    cards_[0]->setTCNumber(time.minutes / 10);
}
