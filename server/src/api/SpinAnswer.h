// The spin answer: one spin-data entry (matrix, wild, choose and jackpot matrices, winning
// lines, jackpot win), the account after the spin, the applied bet, the jackpot pool and the win
// classes.
#pragma once

#include <json/value.h>

#include "game/SpinService.h"

namespace slotsrv {

Json::Value spinAnswer(const MachineSheet& sheet, const SpinOrder& order, const SpinOutcome& outcome);

}  // namespace slotsrv
