// The spinning coin every coin effect shows (the machine's win coins, the top bar's fountain, the
// lobby's jackpot shower): the 20 atlas frames "coin_anim_<i>.png" of "ui/coin_anim.plist".
#pragma once

namespace engine {
class Action;
}

namespace coin_spin {

// A repeat-forever action turning a coin sprite once every 20 frames of `secondsPerFrame`; null
// when the coin atlas is not loaded.
engine::Action* forever(float secondsPerFrame);

}  // namespace coin_spin
