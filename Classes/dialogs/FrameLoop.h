// FrameLoop: a looping frame animation of atlas frames, with a pause before and after each pass
// (the store's offer shine and "x3" badge).
#pragma once

#include <string>
#include <vector>

namespace engine {
class Action;
}

namespace frame_loop {

struct Pass {
    std::string stem;          // frame i is "<stem><i>.png"
    std::vector<int> indices;  // the frames of one pass, in order
    float frameSeconds = 0.1f;
    float before = 0;  // seconds before the frames
    float after = 0;   // seconds after them
};

// A repeat-forever action for a sprite; null when none of the frames exists.
engine::Action* create(const Pass& pass);

// 0, 1, ..., count - 1.
std::vector<int> upTo(int count);

}  // namespace frame_loop
