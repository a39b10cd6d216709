/*
 * Keeps the text given for each setting and parses it again on each read. Files, config text and
 * arguments all end in set by key, which checks the value against its type before storing it. The
 * getters go through text(), which falls back to the table's default when nothing was given. A
 * later value replaces an earlier one, so the order of loading decides which wins. A load that
 * fails keeps the values it had already stored.
 */
#include "config/Settings.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "config/SettingTable.h"

namespace slotsrv {

namespace {

bool parseInteger(const std::string& text, int64_t& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtoll reports overflow through errno but does not clear it on success, so an old error
    // would refuse a good number. "12x" fails on the end pointer instead.
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = value;
    return true;
}

bool parseShare(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The isfinite test is needed for NaN, which is neither below 0 nor above 1 and would pass the
    // range tests.
    if (*end != '\0' || !std::isfinite(value) || value < 0.0 || value > 1.0) return false;
    out = value;
    return true;
}

bool parseFlag(const std::string& text, bool& out) {
    if (text == "true" || text == "1" || text == "yes" || text == "on") return out = true, true;
    if (text == "false" || text == "0" || text == "no" || text == "off") return out = false, true;
    return false;
}

// The parsed values are thrown away; only whether the text parses counts here.
bool valid(SettingType type, const std::string& value) {
    int64_t i = 0;
    double d = 0;
    bool b = false;
    switch (type) {
        case SettingType::Integer:
            return parseInteger(value, i);
        case SettingType::Share:
            return parseShare(value, d);
        case SettingType::Flag:
            return parseFlag(value, b);
        case SettingType::Text:
            return true;
    }
    return false;
}

const char* typeName(SettingType type) {
    switch (type) {
        case SettingType::Integer:
            return "integer";
        case SettingType::Share:
            return "share 0..1";
        case SettingType::Flag:
            return "true/false";
        case SettingType::Text:
            return "text";
    }
    return "";
}

std::string trim(const std::string& text) {
    // Stripping '\r' lets files with CRLF line ends work, since they are opened in binary mode.
    const size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return std::string();
    const size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

}  // namespace

// Creates one empty entry per key, so given_ can be indexed by any setting from the start.
Settings::Settings() : given_(size_t(SettingKey::Count)) {}

Status Settings::set(SettingKey key, const std::string& value) {
    const SettingInfo& info = settingInfo(key);
    if (!valid(info.type, value)) {
        return makeError(ErrorCode::BadRequest,
                         std::string("setting ") + info.name + " needs a " + typeName(info.type) + " value");
    }
    given_[size_t(key)] = value;
    return Status::success();
}

Status Settings::set(const std::string& name, const std::string& value) {
    const SettingInfo* info = findSetting(name.c_str());
    if (!info) return makeError(ErrorCode::BadRequest, "unknown setting " + name);
    return set(info->key, value);
}

Status Settings::loadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return makeError(ErrorCode::BadRequest, "cannot read config file " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return loadText(text.str(), path);
}

Status Settings::loadText(const std::string& text, const std::string& origin) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // '#' cuts the line wherever it stands, also inside a value: "db = a#b" sets "a".
        const size_t hash = line.find('#');
        const std::string content = trim(hash == std::string::npos ? line : line.substr(0, hash));
        if (content.empty()) continue;
        const size_t eq = content.find('=');
        if (eq == std::string::npos) {
            return makeError(ErrorCode::BadRequest,
                             origin + ":" + std::to_string(number) + ": expected name = value");
        }
        // Only the first '=' separates, so "name = b=c" gives the value "b=c".
        Status status = set(trim(content.substr(0, eq)), trim(content.substr(eq + 1)));
        if (!status) {
            return makeError(ErrorCode::BadRequest,
                             origin + ":" + std::to_string(number) + ": " + status.error().message);
        }
    }
    return Status::success();
}

Status Settings::applyArguments(const std::vector<std::string>& args) {
    struct Pair {
        std::string name, value;
    };
    std::vector<Pair> pairs;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.rfind("--", 0) != 0) return makeError(ErrorCode::BadRequest, "unexpected argument " + arg);
        const size_t eq = arg.find('=');
        // For "--port=80" the '=' is at 6, so 4 characters from position 2 give "port".
        std::string name = arg.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
        if (eq != std::string::npos) {
            pairs.push_back({name, arg.substr(eq + 1)});
            continue;
        }
        const SettingInfo* info = findSetting(name.c_str());
        const bool isFlag = info && info->type == SettingType::Flag;
        // A next argument starting with "--" is taken as an option, so "--demo --port 80" turns
        // demo on. A single dash is a value, as in "--access_log -"; a value starting with "--"
        // needs the '=' form.
        const bool hasValue = i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0;
        if (isFlag && !hasValue) {
            pairs.push_back({name, "true"});
        } else if (hasValue) {
            pairs.push_back({name, args[++i]});
        } else {
            return makeError(ErrorCode::BadRequest, "missing value for --" + name);
        }
    }
    // Config files are loaded in a first pass, wherever they stand among the arguments. "--port
    // 9000 --config FILE" therefore keeps 9000 even when the file sets a port.
    for (const Pair& pair : pairs) {
        if (pair.name != "config") continue;
        Status status = loadFile(pair.value);
        if (!status) return status;
    }
    for (const Pair& pair : pairs) {
        if (pair.name == "config") continue;
        Status status = set(pair.name, pair.value);
        if (!status) return status;
    }
    return Status::success();
}

std::string Settings::text(SettingKey key) const {
    if (const std::optional<std::string>& given = given_[size_t(key)]) return *given;
    const SettingInfo& info = settingInfo(key);
    // Demo itself is left out because flag(Demo) calls text(Demo), which would recurse without
    // end.
    const bool demo = key != SettingKey::Demo && flag(SettingKey::Demo);
    // With nothing given, bonus_interval reads "120" in demo mode and "10800" otherwise.
    return demo && info.demoValue ? info.demoValue : info.value;
}

int64_t Settings::integer(SettingKey key) const {
    int64_t value = 0;
    parseInteger(text(key), value);
    return value;
}

double Settings::share(SettingKey key) const {
    double value = 0;
    parseShare(text(key), value);
    return value;
}

bool Settings::flag(SettingKey key) const {
    bool value = false;
    parseFlag(text(key), value);
    return value;
}

std::string Settings::describe() {
    std::ostringstream out;
    for (size_t i = 0; i < size_t(SettingKey::Count); ++i) {
        const SettingInfo& info = settingInfo(SettingKey(i));
        out << "  --" << info.name << " <" << typeName(info.type) << ">\n      " << info.help;
        // Keeps the default secret out of the printed help.
        if (info.key == SettingKey::ApiSecret) {
            out << " (default: the build setting)";
        } else {
            out << " (default: \"" << info.value << "\"";
            if (info.demoValue) out << ", demo: \"" << info.demoValue << "\"";
            out << ")";
        }
        out << "\n";
    }
    return out.str();
}

}  // namespace slotsrv
