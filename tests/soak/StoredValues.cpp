/*
 * Reads a user-default XML file into a map and compares two such maps key by key. Each key of the
 * earlier map gets a rule from its name, which decides what change of its value counts as a
 * problem. Keys found only in the later map are not looked at, and problems come out in key order.
 */
#include "StoredValues.h"

#include <pugixml.hpp>

#include <cstdlib>

namespace soak {

namespace {

// Counters only grow; ids stay; flags once true stay true.
enum class Rule { Same, Grows, StaysSet };

Rule ruleOf(const std::string& key) {
    if (key == "spin_count" || key == "rate_count") return Rule::Grows;
    // rfind from position 0 can match only at the start, which makes it a prefix test.
    if (key == "is_pay_user" || key == "is_rate" || key.rfind("is_update_rate_", 0) == 0)
        return Rule::StaysSet;
    return Rule::Same;
}

std::optional<long long> number(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // Text such as "12a" leaves end on the 'a' and counts as no number.
    if (*end != '\0') return std::nullopt;
    return value;
}

bool set(const std::string& text) {
    return text == "true" || text == "1";
}

}  // namespace

std::optional<StoredValues> readStoredValues(const std::string& path) {
    pugi::xml_document document;
    if (!document.load_file(path.c_str())) return std::nullopt;
    const pugi::xml_node root = document.child("userDefaultRoot");
    if (!root) return std::nullopt;
    StoredValues out;
    for (const pugi::xml_node entry : root.children("entry")) {
        out[entry.attribute("key").value()] = entry.attribute("value").value();
    }
    return out;
}

std::vector<std::string> storedValueProblems(const StoredValues& before, const StoredValues& after) {
    std::vector<std::string> problems;
    for (const auto& [key, was] : before) {
        const auto now = after.find(key);
        if (now == after.end()) {
            problems.push_back(key + " lost (was " + was + ")");
            continue;
        }
        const std::string& is = now->second;
        bool fine = true;
        switch (ruleOf(key)) {
            case Rule::Same:
                fine = is == was;
                break;
            case Rule::Grows:
                // Both must parse: 12 to 40 passes, 12 to 11 or to an empty text fails.
                fine = number(is) && number(was) && *number(is) >= *number(was);
                break;
            case Rule::StaysSet:
                // Only a flag that was set can fail.
                fine = !set(was) || set(is);
                break;
        }
        if (!fine) problems.push_back(key + " was " + was + ", is " + is);
    }
    return problems;
}

}  // namespace soak
