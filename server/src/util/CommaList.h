// Comma-separated lists, as settings and stored columns write them. Empty items are skipped.
#pragma once

#include <string>
#include <vector>

namespace slotsrv {

std::vector<std::string> commaItems(const std::string& text);

}  // namespace slotsrv
