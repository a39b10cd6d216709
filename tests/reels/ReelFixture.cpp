/*
 * Sets up the scene, atlas and recorders that the reel tests share. Vibrations and column
 * callbacks all land in one event list, stamped with a frame counter that advances only through
 * frame(), so tests must step with frame() for the stamps to stay true. The replaced vibration
 * hook points back at the fixture, which is why TearDown removes it before the engine goes down.
 */
#include "ReelFixture.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Values.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteFrameCache.h"
#include "slots/ReelVibration.h"
#include "slots/SlotsColumn.h"
#include "ui/RandomSource.h"

namespace reeltest {

// The numbers in the file names do not follow the ids: 5, 6 and 7 map to pictures 11, 9 and 10.
WheelItemMap ozItems() {
    return {{1, {"oz_item_5.png", 0}},       {2, {"oz_item_6.png", 0}},          {3, {"oz_item_7.png", 0}},
            {4, {"oz_item_8.png", 0}},       {5, {"oz_item_11.png", 0}},         {6, {"oz_item_9.png", 0}},
            {7, {"oz_item_10.png", 0}},      {8, {"oz_item_collection.png", 0}}, {9, {"oz_item_wild.png", 0}},
            {10, {"oz_item_scatter.png", 1}}};
}

void ReelTest::SetUp() {
    EngineTest::SetUp();
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/oz/oz.plist"));
    runScene(engine::Scene::create());
    ReelVibration::replace([this](const std::string& effect) { events_.push_back({effect, frame_}); });
    events_.clear();
}

void ReelTest::TearDown() {
    ReelVibration::replace(nullptr);
    // Tests may have installed a random source of their own; clearing it keeps it from reaching
    // the next test.
    RandomSource::replace(nullptr);
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile("ui/oz/oz.plist");
    EngineTest::TearDown();
}

SlotsColumn* ReelTest::addColumn(float width, float height, int rows, const std::vector<int>& strip,
                                 const engine::Vec2& centre) {
    SlotsColumn* column =
        SlotsColumn::create(engine::Size(width, height), rows, ozItems(), strip, "oz_item_bg.png");
    if (!column) return nullptr;
    column->ignoreAnchorPointForPosition(false);
    column->setPosition(centre);
    // Builds a callback that appends the carried number to the event name, so Integer 7 gives
    // "willStop:7". A null or non-Integer object gives -1.
    auto record = [this](const std::string& what) {
        return [this, what](engine::Ref* object) {
            const auto* position = dynamic_cast<engine::Integer*>(object);
            events_.push_back({what + ":" + std::to_string(position ? position->getValue() : -1), frame_});
        };
    };
    column->setWillStopCallBack(engine::CallFuncO::create(record("willStop"), engine::Integer::create(7)));
    column->setStopedCallBack(engine::CallFuncO::create(record("stopped"), engine::Integer::create(7)));
    scene()->addChild(column);
    // This frame is counted, so after the first column is added now() is already 1.
    frame();  // in the scene and at rest
    return column;
}

void ReelTest::frame(int count) {
    for (int i = 0; i < count; ++i) {
        // Advanced before the step, so whatever happens during the first step is stamped 1, not 0.
        ++frame_;
        step(1);
    }
}

std::vector<Event> ReelTest::eventsNamed(const std::string& what) const {
    std::vector<Event> found;
    for (const Event& event : events_) {
        if (event.what == what) found.push_back(event);
    }
    return found;
}

}  // namespace reeltest
