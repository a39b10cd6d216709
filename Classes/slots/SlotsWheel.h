// SlotsWheel: a reel of 2 x rows + 1 plain cells that it moves itself. While moving every cell falls
// item height / 1.5 a frame and wraps to the top with a random symbol; a stop puts the cells back
// and drops them one screen with an ease-back landing, the upper half carrying the result. No
// machine uses it; SlotsColumn is the machines' reel. It is placed by its centre.
#pragma once

#include <string>
#include <vector>

#include "engine/actions/ActionInstant.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Layer.h"
#include "slots/WheelImageData.h"

class SlotsItem;

class SlotsWheel : public engine::Layer {
  public:
    static constexpr int kStopActionTag = 39392;
    // Drawing is clipped to the wheel's box, widened to the right so oversized symbols show.
    static constexpr float kClipWidening = 1.7f;

    // Null when rows or the size is not positive, the item map is empty, or a cell cannot be made.
    static SlotsWheel* create(const engine::Size& size, int rows, const WheelItemMap& itemMap,
                              const std::string& background);
    using Layer::init;
    virtual bool init(const engine::Size& size, int rows, const WheelItemMap& itemMap,
                      const std::string& background);

    void start();
    // `result` holds rows ids, top first; delay 0 stops now.
    void stop(const std::vector<int>& result, float delay);
    void stopInMain();
    void setStoped() { stopped_ = true; }
    bool isMoving() const { return moving_; }
    bool isStoped() const { return stopped_; }
    // The landing takes 0.2 s instead of 0.3 s.
    void setSpeedUp(bool speedUp) { speedUp_ = speedUp; }
    void setWillStopCallBack(engine::CallFuncO* action) { willStopCallback_.reset(action); }
    void setStopedCallBack(engine::CallFuncO* action) { stoppedCallback_.reset(action); }

    engine::Vec2 getItemPosition(int row) const;
    void hideItem(int row);
    void showItem(int row);
    void setItemImage(int row, const std::string& frameName);
    void setItemColor(int row, const engine::Color3B& colour);
    void setItemsColor(const engine::Color3B& colour);
    void setBackground(const std::string& frameName);
    void showAllItem();
    // Every cell at its home place; the lower half (in view) painted with ids, top first.
    void initial(const std::vector<int>& ids);
    // Every cell at its landed place; the upper half (in view) painted with ids, top first.
    void reset(const std::vector<int>& ids);

    const std::vector<SlotsItem*>& getItems() const { return items_; }
    void update(float dt) override;
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) override;
    void cleanup() override;

  private:
    engine::Vec2 homePosition(int cell) const;
    void paint(SlotsItem* cell, int symbolId, int z);
    int randomSymbol() const;
    int layerOf(int symbolId) const;
    float landingTime() const { return speedUp_ ? 0.2f : 0.3f; }
    // The cells showing a visible row: after a landing and before the first one.
    std::vector<SlotsItem*> cellsAtRow(int row) const;

    float width_ = 0;
    int rows_ = 0;
    float itemHeight_ = 0;
    std::vector<SlotsItem*> items_;  // owned as children
    WheelItemMap itemMap_;
    std::vector<int> symbolKeys_;
    std::vector<int> result_;
    bool moving_ = false;
    bool stopped_ = true;
    bool speedUp_ = false;
    engine::RefPtr<engine::CallFuncO> willStopCallback_;
    engine::RefPtr<engine::CallFuncO> stoppedCallback_;
};
