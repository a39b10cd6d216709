// The server's settings: defaults (real-play or demo), then a config file, then the command line.
// Every value is checked against its type when it is set, so readers never see a bad value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/SettingKey.h"
#include "util/Result.h"

namespace slotsrv {

class Settings {
  public:
    Settings();

    // Sets one value by name ('-' and '_' alike); rejects unknown names and ill-typed values.
    Status set(const std::string& name, const std::string& value);
    Status set(SettingKey key, const std::string& value);
    // Lines of "name = value"; '#' starts a comment.
    Status loadFile(const std::string& path);
    // The same from text already read; `origin` names it in messages.
    Status loadText(const std::string& text, const std::string& origin);
    // "--name=value", "--name value", "--flag" (true), "--config FILE" (read first, so the other
    // arguments win). Positional arguments are an error.
    Status applyArguments(const std::vector<std::string>& args);

    int64_t integer(SettingKey key) const;
    double share(SettingKey key) const;
    bool flag(SettingKey key) const;
    std::string text(SettingKey key) const;

    // Every setting with its type, defaults and help, for --help.
    static std::string describe();

  private:
    std::vector<std::optional<std::string>> given_;  // indexed by key; empty when left at its default
};

}  // namespace slotsrv
