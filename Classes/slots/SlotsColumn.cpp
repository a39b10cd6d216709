/*
 * Scrolls a column of symbols through a small pool of cells and brings it to rest on a given
 * result. update() lowers scrollOffset_ frame by frame and repaints a cell whenever a new element
 * comes up at the top. stop() stores the result, and stopInMain() picks the element to rest on,
 * which both ends the roll and tells updateElement() where to place the result's ids. On arrival
 * the reel snaps to the exact offset, bounces its cells and reports the end after a short delay.
 * Delayed starts, stops and the settling are actions on the column itself, so a new stop() cancels
 * them.
 */
#include "slots/SlotsColumn.h"

#include <cstdlib>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "slots/ReelCallback.h"
#include "slots/ReelVibration.h"
#include "slots/SlotsItem.h"
#include "ui/RandomSource.h"

// --- creation -------------------------------------------------------------------------------------

SlotsColumn* SlotsColumn::create(const engine::Size& size, int rows, const WheelItemMap& itemMap,
                                 const std::vector<int>& itemOrders, const std::string& background) {
    return engine::createRef<SlotsColumn>(size, rows, itemMap, itemOrders, background);
}

bool SlotsColumn::init(const engine::Size& size, int rows, const WheelItemMap& itemMap,
                       const std::vector<int>& itemOrders, const std::string& background) {
    if (rows <= 0 || size.width <= 0 || size.height <= 0 || itemMap.empty()) return false;
    if (!ScrollView::init(size, nullptr)) return false;
    setTouchEnabled(false);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    width_ = size.width;
    rows_ = rows;
    itemHeight_ = size.height / rows;
    // Must precede the loop, because randomSymbol() draws from the key list built here.
    setItemMap(itemMap);
    itemOrders_ = itemOrders;
    for (int j = 0; j < rows + 2; ++j) {
        const int id = itemOrders_.empty() ? randomSymbol() : stripSymbol(j);
        const auto entry = itemMap_.find(id);
        if (entry == itemMap_.end()) return false;
        SlotsItem* cell = SlotsItem::create(entry->second.imageName, background);
        if (!cell) return false;
        cell->setPosition(engine::Vec2(width_ / 2, itemHeight_ * j + itemHeight_ / 2));
        cell->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        cell->setScale(itemScale_);
        // Lower cells draw over upper ones within a layer: with 3 rows and layer 0, the bottom
        // cell gets 6 and the topmost of the five gets 2.
        getContainer()->addChild(cell, rows + layerOf(id) * 100 - j + 3);
        items_.push_back(cell);
    }
    scheduleUpdate();
    return true;
}

// --- spinning and stopping ------------------------------------------------------------------------

void SlotsColumn::start() {
    // Comes before the flags change, since rebase() acts only on a reel whose flags still say it
    // is at rest.
    rebase();
    rolling_ = true;
    bounced_ = false;
    stopped_ = false;
}

void SlotsColumn::start(float delay) {
    if (delay <= 0) {
        start();
        return;
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                       engine::CallFunc::create([this] { start(); })));
}

void SlotsColumn::stop(const std::vector<int>& result, float delay) {
    stopAllActions();
    // A wrong count is logged and the stop goes ahead.
    if (static_cast<int>(result.size()) != rows_) {
        engine::log("Assert failed: %s", "a reel result holds one id per row");
    }
    // Storing the result before the delay has passed does not show it early: elements coming up
    // still lie above the old resting rows, so they take strip or random symbols.
    result_ = result;
    if (delay <= 0) {
        stopInMain();
        return;
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                       engine::CallFunc::create([this] { stopInMain(); })));
}

void SlotsColumn::stopInMain() {
    ReelVibration::play("SlotBounce");
    // The callback runs while isRolling() is still true and getStopIndex() still gives the
    // previous resting place.
    if (willStopCallback_) {
        runReelCallback(willStopCallback_.get(), this);
    } else {
        setRollWillStopForLua();
    }
    rolling_ = false;
    // With 3 rows and current element 10, elements up to 13 are already placed. The stop index
    // becomes 15, so 14 passes as an ordinary symbol and 15 to 17 carry the result.
    stopIndex_ = currentElement() + rows_ + 2;
}

void SlotsColumn::setRollStoped() {
    ReelVibration::play("SlotBounce2");
    stopped_ = true;
}

void SlotsColumn::setWillStopCallBack(engine::CallFuncO* action) {
    willStopCallback_.reset(action);
}

void SlotsColumn::setStopedCallBack(engine::CallFuncO* action) {
    stoppedCallback_.reset(action);
}

// --- rows at rest ---------------------------------------------------------------------------------

void SlotsColumn::reset(const std::vector<int>& ids, bool showAll) {
    if (showAll) showAllItem();
    const int count = static_cast<int>(ids.size());
    for (int row = 0; row < count; ++row) {
        // Ids run from the top while elements run from the bottom: with stop index 15 and three
        // ids, they go to elements 17, 16 and 15.
        SlotsItem* cell = cellForElement(stopIndex_ + count - 1 - row);
        paint(cell, ids[row]);
        getContainer()->reorderChild(cell, row + layerOf(ids[row]) * 100 + 1);
    }
}

engine::Vec2 SlotsColumn::getItemPosition(int row) const {
    // Measured in the view, not the scrolled content, so the answer does not depend on how far the
    // reel has rolled. With 3 rows of 100 points, row 0 is centred at y = 250.
    const engine::Vec2 local(width_ / 2, itemHeight_ / 2 + itemHeight_ * (rows_ - row - 1));
    return convertToWorldSpace(local);
}

SlotsItem* SlotsColumn::getItemAtRow(int row) const {
    return cellForElement(stopIndex_ + rows_ - 1 - row);
}

void SlotsColumn::hideItem(int row) {
    getItemAtRow(row)->hide();
}

void SlotsColumn::showItem(int row) {
    getItemAtRow(row)->show();
}

void SlotsColumn::showAllItem() {
    for (SlotsItem* cell : items_) cell->show();
}

void SlotsColumn::setItemImage(int row, const std::string& frameName) {
    getItemAtRow(row)->setImage(frameName);
}

void SlotsColumn::showAnimAtIndex(engine::Action* action, int row) {
    if (action) getItemAtRow(row)->getSymbol()->runAction(action);
}

// --- pictures and tints ---------------------------------------------------------------------------

void SlotsColumn::setBackground(const std::string& frameName) {
    for (SlotsItem* cell : items_) cell->setBackground(frameName);
}

void SlotsColumn::setItemScale(float scale) {
    itemScale_ = scale;
    for (SlotsItem* cell : items_) cell->setScale(scale);
}

void SlotsColumn::setItemColor(const engine::Color3B& colour, int symbolId) {
    symbolTints_[symbolId] = colour;
}

void SlotsColumn::setItemBgColor(const engine::Color3B& colour, int symbolId) {
    backgroundTints_[symbolId] = colour;
}

void SlotsColumn::setItemMap(const WheelItemMap& map) {
    if (map.empty()) {
        engine::log("Assert failed: %s", "a reel needs at least one symbol");
        return;
    }
    // The map and the key list must change together, as randomSymbol() indexes the list and
    // expects its ids in the map. An empty map would leave it dividing by zero.
    itemMap_ = map;
    symbolKeys_.clear();
    for (const auto& entry : itemMap_) symbolKeys_.push_back(entry.first);
}

// --- the frame step -------------------------------------------------------------------------------

void SlotsColumn::update(float) {
    const int c = currentElement();
    // Clearing rolling_ does not halt the reel; it keeps moving until the current element equals
    // the stop index.
    if (rolling_ || c != stopIndex_) {
        setContentOffset(engine::Vec2(0, scrollOffset_));
        // The step must not exceed a cell's height, or the current element could jump past
        // stopIndex_ and the test above would miss it.
        scrollOffset_ -= kSpeed;
        const int d = rows_ + c;
        // A cell is repainted once per element, not once per frame.
        if (d != lastElement_) {
            lastElement_ = d;
            updateElement(d);
        }
        return;
    }
    // With 100-point cells and stop index 15, steps of 40 reach -1520, where the current element
    // first reads 15; the snap then sets -1500.
    const float rest = -stopIndex_ * itemHeight_;
    if (bounced_ && scrollOffset_ == rest && getContentOffset().y == rest) return;  // at rest: nothing to do
    scrollOffset_ = rest;
    setContentOffset(engine::Vec2(0, scrollOffset_));
    if (bounced_) return;
    bounced_ = true;
    // The cells dip by a quarter of their height and return, 0.1 seconds each way, so the bounce
    // takes as long as kSettleDelay.
    const float dip = itemHeight_ * 0.25f;
    for (SlotsItem* cell : items_) {
        cell->runAction(engine::Sequence::create(engine::MoveBy::create(kBounceTime, engine::Vec2(0, -dip)),
                                                 engine::MoveBy::create(kBounceTime, engine::Vec2(0, dip))));
    }
    // Places the visible rows once more, so their ids, tints and drawing order match the result at
    // rest.
    for (int a = stopIndex_; a < stopIndex_ + rows_; ++a) updateElement(a);
    settle();
}

void SlotsColumn::settle() {
    runAction(engine::Sequence::create(engine::DelayTime::create(kSettleDelay),
                                       engine::CallFunc::create([this] { settled(); })));
}

void SlotsColumn::settled() {
    // The stopped flag is set before the callback, so a callback that calls start() at once finds
    // the reel at rest.
    setRollStoped();
    if (stoppedCallback_) {
        runReelCallback(stoppedCallback_.get(), this);
    } else {
        setRollStopedForLua();
    }
}

// Releases both retained callbacks as the node is taken down; they have to be set again before the
// reel can use them.
void SlotsColumn::cleanup() {
    willStopCallback_.reset();
    stoppedCallback_.reset();
    ScrollView::cleanup();
}

void SlotsColumn::rebase() {
    const bool atRest = !rolling_ && bounced_ && stopped_ && currentElement() == stopIndex_;
    if (!atRest || stopIndex_ < kRebaseElements) return;
    const int pool = rows_ + 2;
    // Whole pools keep each element on its cell, and one pool is held back so the index never
    // reaches 0, which updateElement() reads as no stop yet. With 3 rows the pool is 5, so stop
    // index 65537 shifts by 65530 to 7.
    const int shift = (stopIndex_ / pool - 1) * pool;
    stopIndex_ -= shift;
    lastElement_ -= shift;
    scrollOffset_ = -stopIndex_ * itemHeight_;
    setContentOffset(engine::Vec2(0, scrollOffset_));
    // These rows + 2 consecutive elements cover every cell in the pool exactly once. Only
    // positions change; the pictures stay.
    for (int a = stopIndex_ - 1; a <= stopIndex_ + rows_; ++a) {
        cellForElement(a)->setPosition(engine::Vec2(width_ / 2, itemHeight_ / 2 + itemHeight_ * a));
    }
}

int SlotsColumn::currentElement() const {
    // Truncates to the element at the bottom edge: offset -250 with 100-point cells gives 2.
    return static_cast<int>(-scrollOffset_ / itemHeight_);
}

SlotsItem* SlotsColumn::cellForElement(int element) const {
    return items_[std::abs(element) % items_.size()];
}

void SlotsColumn::updateElement(int element) {
    SlotsItem* cell = cellForElement(element);
    cell->setPosition(engine::Vec2(width_ / 2, itemHeight_ / 2 + itemHeight_ * element));
    cell->setScale(itemScale_);
    const int offset = std::abs(element) - stopIndex_;
    const int resultIndex = rows_ - 1 - offset;
    int id = 0;
    int z = 0;
    // Offset 0 is the bottom row and result index 0 the top one: with 3 rows and stop index 15,
    // element 17 has offset 2 and takes result_[0]. On the next spin new elements have offsets of
    // at least rows_, so the old result does not come round again.
    if (stopIndex_ != 0 && offset >= 0 && offset < rows_ && resultIndex < static_cast<int>(result_.size())) {
        id = result_[resultIndex];
        // A layer is worth 100, so a symbol in a higher layer draws over its neighbours whatever
        // their row. Symbols outside the result keep order 0.
        z = layerOf(id) * 100 + rows_ + 3 - offset;
    } else {
        id = itemOrders_.empty() ? randomSymbol() : stripSymbol(element);
    }
    paint(cell, id);
    getContainer()->reorderChild(cell, z);
}

void SlotsColumn::paint(SlotsItem* cell, int symbolId) const {
    const auto entry = itemMap_.find(symbolId);
    if (entry == itemMap_.end()) {
        // An unknown id leaves the cell's former picture in place, though the tints below are
        // still applied.
        engine::log("SlotsColumn: no picture for symbol %d", symbolId);
    } else {
        cell->setImage(entry->second.imageName);
    }
    const auto tint = symbolTints_.find(symbolId);
    // White is set when there is no tint, because a recycled cell may still carry the colour of
    // its previous symbol.
    cell->setItemColor(tint == symbolTints_.end() ? engine::Color3B::WHITE : tint->second);
    const auto bgTint = backgroundTints_.find(symbolId);
    cell->setColor(bgTint == backgroundTints_.end() ? engine::Color3B::WHITE : bgTint->second);
}

int SlotsColumn::stripSymbol(int element) const {
    // The strip repeats endlessly: with 10 ids, element 12 shows the id at position 2.
    return itemOrders_[std::abs(element) % itemOrders_.size()];
}

int SlotsColumn::randomSymbol() const {
    return symbolKeys_[RandomSource::next() % symbolKeys_.size()];
}

int SlotsColumn::layerOf(int symbolId) const {
    const auto entry = itemMap_.find(symbolId);
    return entry == itemMap_.end() ? 0 : entry->second.layer;
}
