// `slots-server [serve]`: runs the server until SIGINT or SIGTERM, then shuts down cleanly.
#pragma once

#include <string>
#include <vector>

namespace slotsrv {

int runServe(const std::vector<std::string>& args);

}  // namespace slotsrv
