// A flat table of named values, handed to a script function as its one argument.
#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// Keeps values in the order they were set, without looking for duplicates: both entries of a
// repeated key stay, and the later one wins when LuaEngine copies them into a Lua table.
class ScriptTable {
  public:
    using Value = std::variant<double, bool, std::string>;

    ScriptTable& set(const std::string& key, double value) { return put(key, value); }
    // Without this overload an int would be ambiguous between double and bool.
    ScriptTable& set(const std::string& key, int value) { return put(key, static_cast<double>(value)); }
    ScriptTable& set(const std::string& key, bool value) { return put(key, value); }
    ScriptTable& set(const std::string& key, const std::string& value) { return put(key, value); }
    // Without this overload a string literal would convert to bool.
    ScriptTable& set(const std::string& key, const char* value) { return put(key, std::string(value)); }

    const std::vector<std::pair<std::string, Value>>& entries() const { return entries_; }

  private:
    ScriptTable& put(const std::string& key, Value value) {
        entries_.emplace_back(key, std::move(value));
        return *this;
    }

    std::vector<std::pair<std::string, Value>> entries_;
};

}  // namespace engine
