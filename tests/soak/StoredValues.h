// The game's persisted user-default store as the soak checks it: read before the faults and after,
// every key kept, no value gone backwards.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace soak {

using StoredValues = std::map<std::string, std::string>;

// The entries of the store's file; nothing when it is missing or does not parse.
std::optional<StoredValues> readStoredValues(const std::string& path);

// What is wrong with `after` given `before`: a key lost, a player id changed, a counter gone back,
// a flag once set now cleared, a value that is not a number where one is kept.
std::vector<std::string> storedValueProblems(const StoredValues& before, const StoredValues& after);

}  // namespace soak
