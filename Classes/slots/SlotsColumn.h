// SlotsColumn: one reel. A clipping view over an endless column of elements 0, 1, 2, ... from the
// bottom, drawn by a pool of rows + 2 recycled cells (element a by cell |a| mod (rows + 2)). While
// rolling the content moves down 40 points a frame; a stop order fixes the element to rest on
// rows + 2 elements ahead, so the result enters from the top like any other symbols, then the reel
// snaps, bounces, and settles 0.2 s later.
//
// Visible rows are numbered from the top: row r of a reel at rest is element
// stopIndex + rows - 1 - r and shows result[r].
//
// Sections: creation; spinning and stopping; rows at rest; pictures and tints; script-facing
// variants; the frame step.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/actions/ActionInstant.h"
#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/ScrollView.h"
#include "slots/WheelImageData.h"

class SlotsItem;

class SlotsColumn : public engine::ScrollView {
  public:
    static constexpr float kSpeed = 40.0f;  // points per frame, from the first frame to the last
    static constexpr float kSettleDelay = 0.2f;
    static constexpr float kBounceTime = 0.1f;
    // A reel at rest this many elements up is moved back down by whole pools when it starts
    // again, so positions stay exact in floats however long the reels have spun.
    static constexpr int kRebaseElements = 1 << 16;

    // --- creation ---------------------------------------------------------------------------------
    // Null when rows or the size is not positive, the item map is empty, the strip names an id the
    // map lacks, or a cell cannot be made.
    static SlotsColumn* create(const engine::Size& size, int rows, const WheelItemMap& itemMap,
                               const std::vector<int>& itemOrders, const std::string& background);
    using ScrollView::init;
    virtual bool init(const engine::Size& size, int rows, const WheelItemMap& itemMap,
                      const std::vector<int>& itemOrders, const std::string& background);

    // --- spinning and stopping --------------------------------------------------------------------
    // From a reel at rest far up its column, first moves the content back by whole pools (same
    // cells, same picture).
    void start();
    // A delay <= 0 starts at once.
    void start(float delay);
    // Cancels every action of the column (a pending start or stop included) and performs the stop
    // order after `delay` seconds (0: now). `result` holds rows ids, top row first; missing entries
    // are filled from the strip.
    void stop(const std::vector<int>& result, float delay);
    // The stop order itself: vibration, will-stop callback, the element to rest on.
    void stopInMain();
    void setRollStoped();
    bool isRolling() const { return rolling_; }
    bool isStoped() const { return stopped_; }
    bool isBounced() const { return bounced_; }
    // Call-with-object actions (the machine's object is the reel's position); retained.
    void setWillStopCallBack(engine::CallFuncO* action);
    void setStopedCallBack(engine::CallFuncO* action);

    // --- rows at rest -----------------------------------------------------------------------------
    // Repaints the rows with `ids` (top first) without scrolling; row r gets drawing order
    // r + layer x 100 + 1, so lower rows draw over upper ones.
    void reset(const std::vector<int>& ids, bool showAll);
    // World position of the centre of a visible row.
    engine::Vec2 getItemPosition(int row) const;
    // The cell showing a visible row of a reel at rest.
    SlotsItem* getItemAtRow(int row) const;
    void hideItem(int row);
    void showItem(int row);
    void showAllItem();
    void setItemImage(int row, const std::string& frameName);
    void showAnimAtIndex(engine::Action* action, int row);

    // --- pictures and tints -----------------------------------------------------------------------
    void setBackground(const std::string& frameName);
    void setItemScale(float scale);
    float getItemScale() const { return itemScale_; }
    // Tints of cells showing `symbolId`, applied as cells are next placed.
    void setItemColor(const engine::Color3B& colour, int symbolId);
    void setItemBgColor(const engine::Color3B& colour, int symbolId);
    void setItemOrders(const std::vector<int>& ids) { itemOrders_ = ids; }
    // An empty map is refused (there would be nothing to draw).
    void setItemMap(const WheelItemMap& map);
    void setColumnIndex(int index) { columnIndex_ = index; }
    int getColumnIndex() const { return columnIndex_; }

    // --- script-facing variants ---------------------------------------------------------------------
    // Ids from a JSON text {"root": [id, ...]}; empty for any other shape.
    static std::vector<int> decodeLuaTable(const std::string& text);
    void stopForLua(const std::string& text, float delay);
    void resetForLua(const std::string& text, bool showAll);
    // A script function (handler id, 0 = none; not owned) told {"name" = "onWheelWillStop" or
    // "onWheelStoped", "idx" = column index} where no native callback is set.
    void setScriptHandler(int handler) { scriptHandler_ = handler; }
    int getScriptHandler() const { return scriptHandler_; }

    int getRows() const { return rows_; }
    float getItemHeight() const { return itemHeight_; }
    int getStopIndex() const { return stopIndex_; }
    float getScrollOffset() const { return scrollOffset_; }
    const std::vector<SlotsItem*>& getItems() const { return items_; }

    // --- the frame step ---------------------------------------------------------------------------
    // Once per frame: the movement, the snap and the bounce.
    void update(float dt) override;
    void cleanup() override;

  private:
    int currentElement() const;
    void rebase();
    SlotsItem* cellForElement(int element) const;
    // Puts element `a` in place with its symbol, drawing order and tints.
    void updateElement(int element);
    int stripSymbol(int element) const;
    int randomSymbol() const;
    int layerOf(int symbolId) const;
    void paint(SlotsItem* cell, int symbolId) const;
    void settle();
    void settled();
    void setRollWillStopForLua();
    void setRollStopedForLua();
    void reportToScript(const char* name) const;

    float width_ = 0;
    int rows_ = 0;
    float itemHeight_ = 0;
    std::vector<SlotsItem*> items_;  // owned as children of the container
    WheelItemMap itemMap_;
    std::vector<int> symbolKeys_;
    std::vector<int> itemOrders_;
    std::vector<int> result_;
    float scrollOffset_ = 0;
    int stopIndex_ = 0;
    int lastElement_ = 0;
    bool rolling_ = false;
    bool bounced_ = true;
    bool stopped_ = true;
    float itemScale_ = 1.0f;
    std::map<int, engine::Color3B> symbolTints_;
    std::map<int, engine::Color3B> backgroundTints_;
    int columnIndex_ = 0;
    int scriptHandler_ = 0;
    engine::RefPtr<engine::CallFuncO> willStopCallback_;
    engine::RefPtr<engine::CallFuncO> stoppedCallback_;
};
