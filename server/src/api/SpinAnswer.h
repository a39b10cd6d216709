// The spin answer: one spin-data entry (matrix, wild, choose and jackpot matrices, winning
// lines, jackpot win), the account after the spin, the applied bet, the jackpot pool and the win
// classes. Written as text directly (with "status": "ok"), since every spin builds one.
#pragma once

#include <string>

#include "game/SpinService.h"

namespace slotsrv {

std::string spinAnswer(const MachineSheet& sheet, const SpinOrder& order, const SpinOutcome& outcome);

}  // namespace slotsrv
