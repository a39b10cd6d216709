/*
 * Spins a reel by moving its cells in update() and lands it with actions. A cell keeps its index
 * in items_ for life, and homePosition() derives its place from that index, bottom to top. start()
 * raises moving_ after a short kick, stop() reaches stopInMain() at once or after a delay, and a
 * timed action then reports the landing. Before a landing the view shows cells 0 to rows - 1,
 * afterwards cells rows to 2 * rows - 1, which is why row lookups deal with two halves.
 */
#include "slots/SlotsWheel.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Renderer.h"
#include "slots/ReelCallback.h"
#include "slots/SlotsItem.h"
#include "ui/RandomSource.h"

SlotsWheel* SlotsWheel::create(const engine::Size& size, int rows, const WheelItemMap& itemMap,
                               const std::string& background) {
    return engine::createRef<SlotsWheel>(size, rows, itemMap, background);
}

bool SlotsWheel::init(const engine::Size& size, int rows, const WheelItemMap& itemMap,
                      const std::string& background) {
    // These checks carry later code: rows divides the height, and an empty map would leave
    // randomSymbol() taking a remainder by zero.
    if (rows <= 0 || size.width <= 0 || size.height <= 0 || itemMap.empty()) return false;
    if (!Layer::init()) return false;
    setContentSize(size);
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    width_ = size.width;
    rows_ = rows;
    itemHeight_ = size.height / rows;
    itemMap_ = itemMap;
    // Must be filled before the loop below, which already draws random symbols from it.
    for (const auto& entry : itemMap_) symbolKeys_.push_back(entry.first);
    // Three rows make seven cells: 0 to 2 in view, 3 to 5 a screen higher, and 6 as a spare. The
    // spare fills the top when the ease-back landing overshoots downwards for a moment.
    for (int i = 0; i <= 2 * rows; ++i) {
        const int id = randomSymbol();
        SlotsItem* cell = SlotsItem::create(itemMap_.at(id).imageName, background);
        if (!cell) return false;
        cell->setPosition(homePosition(i));
        cell->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        addChild(cell, layerOf(id) + 1);
        items_.push_back(cell);
    }
    scheduleUpdate();
    return true;
}

// Cancels a pending stop and an unfinished landing first, so neither can hit the new spin. The
// last cell's 0.2 s lift doubles as the timer that sets moving_ for the whole reel.
void SlotsWheel::start() {
    stopAllActions();
    for (SlotsItem* cell : items_) cell->stopAllActions();
    stopped_ = false;
    items_.back()->runAction(
        engine::Sequence::create(engine::MoveBy::create(0.2f, engine::Vec2(0, itemHeight_ / 4)),
                                 engine::CallFunc::create([this] { moving_ = true; })));
}

// The newest stop wins: a stop still waiting is cancelled and its ids are replaced. The ids are
// kept in result_ because a delayed stopInMain() reads them later.
void SlotsWheel::stop(const std::vector<int>& result, float delay) {
    stopAllActions();
    result_ = result;
    if (delay <= 0) {
        stopInMain();
        return;
    }
    engine::Action* pending = engine::Sequence::create(engine::DelayTime::create(delay),
                                                       engine::CallFunc::create([this] { stopInMain(); }));
    pending->setTag(kStopActionTag);
    runAction(pending);
}

void SlotsWheel::stopInMain() {
    // Cleared before the landing starts, or update() would go on shifting cells that the landing
    // actions are moving.
    moving_ = false;
    // Also cancels the kick from start(), whose closing step would set moving_ again after a very
    // early stop.
    for (SlotsItem* cell : items_) cell->stopAllActions();
    runReelCallback(willStopCallback_.get(), this);
    const int count = static_cast<int>(items_.size());
    for (int j = 0; j < count; ++j) {
        SlotsItem* cell = items_[j];
        // The drop below is relative, so it ends on the grid only when it begins at the home
        // place.
        cell->setPosition(homePosition(j));
        cell->runAction(engine::EaseBackOut::create(
            engine::MoveBy::create(landingTime(), engine::Vec2(0, -rows_ * itemHeight_))));
        // Turns a cell index into a result row counted from the top. With three rows, cell 5 takes
        // result 0 and lands on top, while cell 3 takes result 2 and lands at the bottom.
        const int resultIndex = 2 * rows_ - 1 - j;
        if (j >= rows_ && j < 2 * rows_ && resultIndex < static_cast<int>(result_.size())) {
            const int id = result_[resultIndex];
            // The symbol's layer decides first, then lower rows cover higher ones: with three rows
            // and layer 1, cell 3 gets 104 and cell 5 gets 102.
            paint(cell, id, layerOf(id) * 100 + 2 * rows_ - j + 1);
        } else {
            // Cells without a result keep their current picture and go behind the painted ones.
            reorderChild(cell, 0);
        }
    }
    // Waits exactly as long as the drop. The stopped flag is set before the callback, so a
    // listener asking isStoped() gets true. A start(), stop(), initial() or reset() during the
    // wait cancels the report.
    runAction(
        engine::Sequence::create(engine::DelayTime::create(landingTime()), engine::CallFunc::create([this] {
                                     setStoped();
                                     runReelCallback(stoppedCallback_.get(), this);
                                 })));
}

// World position of a row's centre, worked out from the grid and not from a cell. With three rows
// 100 high, row 0 is at 250 and row 2 at 50 before the conversion.
engine::Vec2 SlotsWheel::getItemPosition(int row) const {
    return convertToWorldSpace(engine::Vec2(width_ / 2, itemHeight_ / 2 + itemHeight_ * (rows_ - row - 1)));
}

// For three rows, row 0 gives cells 5 and 2. Changing both spares callers from knowing whether the
// reel has landed. A row out of range gives an empty list, so the callers' loops do nothing.
std::vector<SlotsItem*> SlotsWheel::cellsAtRow(int row) const {
    if (row < 0 || row >= rows_) return {};
    return {items_[2 * rows_ - row - 1], items_[rows_ - row - 1]};
}

void SlotsWheel::hideItem(int row) {
    for (SlotsItem* cell : cellsAtRow(row)) cell->hide();
}

void SlotsWheel::showItem(int row) {
    for (SlotsItem* cell : cellsAtRow(row)) cell->show();
}

void SlotsWheel::setItemImage(int row, const std::string& frameName) {
    for (SlotsItem* cell : cellsAtRow(row)) cell->setImage(frameName);
}

void SlotsWheel::setItemColor(int row, const engine::Color3B& colour) {
    if (row >= 0 && row < rows_) items_[2 * rows_ - row - 1]->setItemColor(colour);
}

void SlotsWheel::setItemsColor(const engine::Color3B& colour) {
    for (SlotsItem* cell : items_) cell->setItemColor(colour);
}

void SlotsWheel::setBackground(const std::string& frameName) {
    for (SlotsItem* cell : items_) cell->setBackground(frameName);
}

void SlotsWheel::showAllItem() {
    for (SlotsItem* cell : items_) cell->show();
}

void SlotsWheel::initial(const std::vector<int>& ids) {
    stopAllActions();
    for (size_t j = 0; j < items_.size(); ++j) {
        items_[j]->stopAllActions();
        items_[j]->setPosition(homePosition(static_cast<int>(j)));
    }
    // Fewer ids than rows leave the remaining cells with their present pictures.
    for (int row = 0; row < rows_ && row < static_cast<int>(ids.size()); ++row) {
        paint(items_[rows_ - 1 - row], ids[row], layerOf(ids[row]) * 100 + row + 1);
    }
}

// Puts the cells where a finished stop leaves them, without the drop and without calling either
// callback.
void SlotsWheel::reset(const std::vector<int>& ids) {
    stopAllActions();
    const engine::Vec2 landed(0, -rows_ * itemHeight_);
    for (size_t j = 0; j < items_.size(); ++j) {
        items_[j]->stopAllActions();
        items_[j]->setPosition(homePosition(static_cast<int>(j)) + landed);
    }
    for (int row = 0; row < rows_ && row < static_cast<int>(ids.size()); ++row) {
        paint(items_[2 * rows_ - 1 - row], ids[row], layerOf(ids[row]) * 100 + row + 1);
    }
}

// The frame time is ignored, so the speed follows the frame rate. With cells 90 high and three
// rows, a cell falls 60 a frame; one at 10 drops to -50, its top edge is then below the wheel, and
// adding 630 brings it to 580.
void SlotsWheel::update(float) {
    if (!moving_) return;
    const float fall = itemHeight_ / 1.5f;
    const float wrap = itemHeight_ * (2 * rows_ + 1);
    for (SlotsItem* cell : items_) {
        engine::Vec2 position = cell->getPosition();
        position.y -= fall;
        if (position.y + itemHeight_ / 2 < 0) {
            // Moving up by the height of the full set of cells keeps the spacing between
            // neighbours even.
            position.y += wrap;
            const int id = randomSymbol();
            cell->setImage(itemMap_.at(id).imageName);
        }
        cell->setPosition(position);
    }
}

void SlotsWheel::visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    const engine::Size& size = getContentSize();
    const engine::AffineTransform world = getNodeToParentTransform().concat(parentToWorld);
    // The box is mapped through the wheel's own transform, so the clip follows its position and
    // scale. Each push needs the pop after the children are drawn; an invisible wheel returns
    // before pushing.
    renderer.pushClip(world.apply(engine::Rect(0, 0, size.width * kClipWidening, size.height)));
    Layer::visit(renderer, parentToWorld);
    renderer.popClip();
}

// Both callbacks are gone after this, so a wheel put to use again needs them set anew.
void SlotsWheel::cleanup() {
    willStopCallback_.reset();
    stoppedCallback_.reset();
    Layer::cleanup();
}

engine::Vec2 SlotsWheel::homePosition(int cell) const {
    return engine::Vec2(width_ / 2, itemHeight_ / 2 + itemHeight_ * cell);
}

// An unknown id is logged and keeps the old picture, but the cell is still reordered.
void SlotsWheel::paint(SlotsItem* cell, int symbolId, int z) {
    const auto entry = itemMap_.find(symbolId);
    if (entry == itemMap_.end()) {
        engine::log("SlotsWheel: no picture for symbol %d", symbolId);
    } else {
        cell->setImage(entry->second.imageName);
    }
    reorderChild(cell, z);
}

// Picks among the map's own keys, so itemMap_.at() on the returned id cannot throw.
int SlotsWheel::randomSymbol() const {
    return symbolKeys_[RandomSource::next() % symbolKeys_.size()];
}

int SlotsWheel::layerOf(int symbolId) const {
    const auto entry = itemMap_.find(symbolId);
    return entry == itemMap_.end() ? 0 : entry->second.layer;
}
