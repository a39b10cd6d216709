// The reels' callbacks are call-with-object actions the machine hands over; a reel runs one at the
// moment its event happens, not a frame later as runAction would.
#pragma once

namespace engine {
class CallFuncO;
class Node;
}  // namespace engine

// Nothing for a null callback. The callback may replace itself on the reel while it runs.
void runReelCallback(engine::CallFuncO* callback, engine::Node* reel);
