/*
 * Splits on commas with getline and trims no blanks, so ",a,, b," gives "a" and " b".
 */
#include "util/CommaList.h"

#include <sstream>

namespace slotsrv {

std::vector<std::string> commaItems(const std::string& text) {
    std::vector<std::string> items;
    std::istringstream in(text);
    for (std::string item; std::getline(in, item, ',');) {
        if (!item.empty()) items.push_back(item);
    }
    return items;
}

}  // namespace slotsrv
