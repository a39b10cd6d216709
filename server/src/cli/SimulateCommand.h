// `slots-server simulate`: the slot-math sheet of one spin endpoint, with a progress line.
#pragma once

#include <string>
#include <vector>

namespace slotsrv {

int runSimulate(const std::vector<std::string>& args);

}  // namespace slotsrv
