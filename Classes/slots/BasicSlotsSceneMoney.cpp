// Money, labels, the jackpot line and the resource helpers. Sections: labels; balance; jackpot;
// resources.
#include <charconv>

#include "data/DataCenter.h"
#include "engine/base/Log.h"
#include "engine/base/Values.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/services/NotificationCenter.h"
#include "slots/BasicSlotsScene.h"
#include "slots/DisplayScreen.h"
#include "ui/NumberLabel.h"
#include "ui/SoundManager.h"

namespace {

DataCenter* data() {
    return Singleton<DataCenter>::getInstance();
}

}  // namespace

// --- labels ----------------------------------------------------------------------------------------

void BasicSlotsScene::setBet() {
    // The label setters for bet, lines and total take no value but read the fields, so change bet_
    // or lines_ first and call setTotalBet after either.
    betLabel_->setString(engine::formatText("%d", bet_));
}

void BasicSlotsScene::setLine() {
    linesLabel_->setString(engine::formatText("%d", lines_));
}

void BasicSlotsScene::setTotalBet() {
    // The product is 64-bit and needs %lld: 50 lines at 50,000,000 make 2,500,000,000, more than
    // an int holds.
    totalBetLabel_->setString(engine::formatText("%lld", getTotalBet()));
}

// Negative values are ignored and leave both win_ and the label alone. Zero is written without
// animation, so a reset shows at once.
void BasicSlotsScene::setWin(long long value, bool animate, float duration) {
    if (value < 0) return;
    win_ = value;
    winLabel_->setNumber(value, animate && value != 0, duration);
}

void BasicSlotsScene::addWin(long long value) {
    if (value < 0) return;
    win_ += value;
    // The label receives the new sum, not the increment: adding 200 to a win of 300 passes 500.
    // Adding 0 rewrites the sum without animation.
    winLabel_->setNumber(win_, value >= 1, kCountSeconds);
}

// Starts the machine with all its lines selected. The labels are not refreshed here, so setLine
// and setTotalBet must follow to show it.
void BasicSlotsScene::initTotalLine() {
    maxLines_ = getTotalLineCount();
    lines_ = maxLines_;
}

// --- balance ---------------------------------------------------------------------------------------

void BasicSlotsScene::setCredits(long long coins) {
    data()->setCoin(coins);
    coinsLabel_->setNumber(coins, false, kCountSeconds);
}

void BasicSlotsScene::setCoinLb() {
    // A hidden lobby page takes the new balance without animation; counting is kept for the
    // machine on screen.
    coinsLabel_->setNumber(data()->getCoin(), shown_, kCountSeconds);
}

void BasicSlotsScene::reduceCredits(long long amount) {
    // The stored balance changes before the notification goes out, so observers that read it get
    // the new amount. This scene's coin label is not written here.
    data()->reduceCoin(amount);
    syncAccount();
}

void BasicSlotsScene::addCredits(long long amount) {
    data()->addCoin(amount);
    syncAccount();
}

void BasicSlotsScene::addExp(long long amount) {
    data()->experience += amount;
}

void BasicSlotsScene::syncAccount() {
    engine::NotificationCenter::getInstance()->postNotification("PAYMENT");
}

// A balance equal to the stake is enough: 30 lines at 100 need 3000, so 3000 passes and 2999 opens
// the offer. On false the player has already been answered, and the caller just has to give up the
// spin.
bool BasicSlotsScene::checkCoinsEnoughAndShowBuy() {
    if (data()->getCoin() >= getTotalBet()) return true;
    Singleton<SoundManager>::getInstance()->playNoCoins();
    openCoinOffer();
    return false;
}

// --- jackpot ---------------------------------------------------------------------------------------

void BasicSlotsScene::setJackpotLb(long long amount, bool silent) {
    jackpot_ = amount;
    display_->setMsg(engine::formatText("JACKPOT  $ %lld", amount));
    // A silent update changes this machine's amount and panel without telling the others.
    if (silent) return;
    // The amount travels as plain decimal digits, the form updateJackpot parses.
    engine::NotificationCenter::getInstance()->postNotification(
        "JACKPOT_CHANGE", engine::String::create(engine::formatText("%lld", amount)));
}

// Takes over an amount sent as text, without redrawing the panel. An object of another type, or
// null, is ignored.
void BasicSlotsScene::updateJackpot(engine::Ref* text) {
    const auto* amount = dynamic_cast<const engine::String*>(text);
    if (!amount) return;
    const std::string& digits = amount->getString();
    long long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be one number that fits 64 bits. "1200" is taken; an empty text, "12a"
    // or an overflowing number leaves jackpot_ unchanged.
    if (error != std::errc() || end != digits.data() + digits.size()) return;
    jackpot_ = value;
}

// --- resources -------------------------------------------------------------------------------------

void BasicSlotsScene::addFrames(const std::string& path) {
    // The path comes without an extension, since the frame list and its texture share one base
    // name. removeFrames needs the same path.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(path + ".plist", path + ".pvr.ccz");
}

void BasicSlotsScene::removeFrames(const std::string& path) {
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(path + ".plist");
}

void BasicSlotsScene::printMatrix(const SpinData::Matrix& matrix) {
    engine::log("-----MATRIX------");
    // The matrix is stored reel by reel, so printing by rows transposes it. The first reel sets
    // the row count: {1,2,3} and {4,5} print as "1 -- 4 -- ", "2 -- 5 -- " and "3 -- ? -- ", and
    // cells beyond the first reel's length are left out.
    const size_t rows = matrix.empty() ? 0 : matrix.front().size();
    for (size_t row = 0; row < rows; ++row) {
        std::string line;
        for (const std::vector<int>& reel : matrix) {
            line += (row < reel.size() ? std::to_string(reel[row]) : std::string("?")) + " -- ";
        }
        engine::log("%s", line.c_str());
    }
    engine::log("-----MATRIX------");
}
