// A running scene with one machine's atlas loaded, a recorder for the reels' vibrations and
// callbacks, and a frame counter, so reel timelines are told in frames.
#pragma once

#include <string>
#include <vector>

#include "engine/testing/EngineTest.h"
#include "slots/WheelImageData.h"

class SlotsColumn;

namespace reeltest {

// One recorded event: what happened and in which frame (frames counted from the fixture's start).
struct Event {
    std::string what;
    int frame = 0;
    bool operator==(const Event& other) const { return what == other.what && frame == other.frame; }
};

// Ids 1-10 with the Oz pictures; id 10 (the scatter) is drawn on layer 1.
WheelItemMap ozItems();

class ReelTest : public engine::testing::EngineTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A column added to the running scene at `centre` (anchor honoured), callbacks recorded as
    // "willStop:<object>" and "stopped:<object>" with the object 7.
    SlotsColumn* addColumn(float width, float height, int rows, const std::vector<int>& strip,
                           const engine::Vec2& centre = engine::Vec2(480, 320));
    // Steps one frame at a time until `done` holds (checked before each frame); the frames taken,
    // or -1 after `limit` frames.
    template <typename Done>
    int framesUntil(Done done, int limit = 600) {
        for (int frames = 0; frames <= limit; ++frames) {
            if (done()) return frames;
            frame();
        }
        return -1;
    }
    void frame(int count = 1);
    int now() const { return frame_; }
    std::vector<Event> eventsNamed(const std::string& what) const;
    int count(const std::string& what) const { return static_cast<int>(eventsNamed(what).size()); }

    std::vector<Event> events_;

  private:
    int frame_ = 0;
};

}  // namespace reeltest
