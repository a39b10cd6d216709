// Sections: secrets; bodies (text or base64); writing; reading.
#include "engine/platform/SessionTape.h"

#include <json/json.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>

namespace engine {

namespace {

constexpr char kFormat[] = "slots-session";
constexpr char kMask[] = "***";

// --- secrets -------------------------------------------------------------------------------------

// Lower-case; compared without regard to case. Guarded by secretsMutex().
std::set<std::string>& secretNames() {
    // Built on the first call, so addSecretName() works even from another file's static
    // initialisers. The names must stand here in lower case, because lookups compare them with
    // lowered() text.
    static std::set<std::string> names{"token", "secret", "password", "key"};
    return names;
}

std::mutex& secretsMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string lowered(std::string text) {
    // tolower() is undefined for negative values other than EOF, and char may be signed, so bytes
    // from 0x80 up go through unsigned char.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A hand-written scan rather than a regular expression: values can be long, and the library's
// regular expressions recurse once per character.
//
// `name=value` where the name starts the text or follows '?', '&' or a space, and the value runs to
// the next '&', space or quote.
std::string maskQueryValues(const std::string& text, const std::set<std::string>& names) {
    // The longest name limits how far the scan looks for '=', which keeps the work per position
    // small on long texts without one. With "password" the longest, at 8 letters, the '=' can
    // stand at i + 8 at the latest, hence the <= in the loop.
    size_t longest = 0;
    for (const std::string& name : names) longest = std::max(longest, name.size());
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const bool starts = i == 0 || text[i - 1] == '?' || text[i - 1] == '&' || isSpace(text[i - 1]);
        size_t equals = std::string::npos;
        for (size_t at = i; starts && at < text.size() && at <= i + longest; ++at) {
            if (text[at] == '=') {
                equals = at;
                break;
            }
        }
        const auto isValue = [](char c) { return c != '&' && c != '"' && !isSpace(c); };
        // An empty value is left as it is, since there is nothing to hide. In "a=1&Token=abc&b=2"
        // the name starts at 4 and its '=' is at 9, so "Token=" is copied with its own casing,
        // "***" follows, and the scan goes on at the '&' at 13.
        if (equals != std::string::npos && equals + 1 < text.size() && isValue(text[equals + 1]) &&
            names.count(lowered(text.substr(i, equals - i))) != 0) {
            out.append(text, i, equals + 1 - i).append(kMask);
            i = equals + 1;
            while (i < text.size() && isValue(text[i])) ++i;
            continue;
        }
        out += text[i++];
    }
    return out;
}

// The end of the JSON string whose opening quote is at `open` (the index of its closing quote), or npos.
size_t stringEnd(const std::string& text, size_t open) {
    // A backslash skips the character after it, so an escaped quote does not end the string, and a
    // doubled backslash just before the closing quote does not hide the real end.
    for (size_t i = open + 1; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
        } else if (text[i] == '"') {
            return i;
        }
    }
    return std::string::npos;
}

// `"name" : "value"` becomes `"name" : "***"`.
std::string maskJsonMembers(const std::string& text, const std::set<std::string>& names) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '"') {
            out += text[i++];
            continue;
        }
        const size_t keyEnd = stringEnd(text, i);
        if (keyEnd == std::string::npos) break;
        size_t at = keyEnd + 1;
        while (at < text.size() && isSpace(text[at])) ++at;
        size_t valueOpen = std::string::npos;
        if (at < text.size() && text[at] == ':') {
            ++at;
            while (at < text.size() && isSpace(text[at])) ++at;
            if (at < text.size() && text[at] == '"') valueOpen = at;
        }
        // A string counts as a name when a colon and another string follow. For {"Token": "ab"}
        // the copy runs through the value's opening quote, so casing and spacing stay, then come
        // "***" and the closing quote, and the scan resumes behind the value.
        if (valueOpen != std::string::npos && names.count(lowered(text.substr(i + 1, keyEnd - i - 1))) != 0) {
            // A value cut off (a truncated answer) is masked to the end of the text.
            const size_t valueEnd = stringEnd(text, valueOpen);
            out.append(text, i, valueOpen + 1 - i).append(kMask);
            if (valueEnd == std::string::npos) return out;
            out += '"';
            i = valueEnd + 1;
            continue;
        }
        // Moving on by this string alone means that a value under another name is looked at next
        // as a name itself; a comma or brace follows it, so it is copied too.
        out.append(text, i, keyEnd + 1 - i);
        i = keyEnd + 1;
    }
    out.append(text, std::min(i, text.size()), std::string::npos);
    return out;
}

// --- bodies --------------------------------------------------------------------------------------

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Three bytes become four digits of six bits: "Man" is 0x4D616E, which splits into 19, 22, 5 and
// 46, giving "TWFu". One or two bytes left over are filled up with zero bits and padded with '=',
// so "M" gives "TQ==".
std::string toBase64(const std::string& data) {
    std::string out;
    size_t i = 0;
    for (; i + 2 < data.size(); i += 3) {
        const uint32_t n = (uint8_t(data[i]) << 16) | (uint8_t(data[i + 1]) << 8) | uint8_t(data[i + 2]);
        for (int shift = 18; shift >= 0; shift -= 6) out += kBase64[(n >> shift) & 63];
    }
    if (i < data.size()) {
        const bool two = i + 1 < data.size();
        const uint32_t n = (uint8_t(data[i]) << 16) | (two ? uint8_t(data[i + 1]) << 8 : 0);
        out += kBase64[(n >> 18) & 63];
        out += kBase64[(n >> 12) & 63];
        out += two ? kBase64[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Refuses a length that is not a multiple of 4, a foreign character, a digit after '=' and more
// than two '='. "TQ==" gathers 0x4D0000, gives three bytes and loses two of them for the padding,
// leaving "M". Empty text gives empty data.
std::optional<std::string> fromBase64(const std::string& text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    uint32_t bits = 0;
    int count = 0;
    size_t padding = 0;
    for (char c : text) {
        if (c == '=') {
            ++padding;
            bits <<= 6;
        } else {
            // strchr() also finds the terminating zero of kBase64, so a zero character must be
            // kept from it or it would pass as digit 64.
            const char* at = padding == 0 && c != '\0' ? std::strchr(kBase64, c) : nullptr;
            if (!at) return std::nullopt;
            bits = (bits << 6) | static_cast<uint32_t>(at - kBase64);
        }
        if (++count == 4) {
            out += char((bits >> 16) & 0xff);
            out += char((bits >> 8) & 0xff);
            out += char(bits & 0xff);
            bits = 0;
            count = 0;
        }
    }
    // Must come before the resize: "====" gives 3 bytes and 4 pads, and the subtraction would wrap
    // round.
    if (padding > 2) return std::nullopt;
    out.resize(out.size() - padding);
    return out;
}

// Plain text can go into a JSON string as it is; anything else is carried as base64.
bool isPlainText(const std::string& data) {
    size_t i = 0;
    while (i < data.size()) {
        const auto c = static_cast<uint8_t>(data[i]);
        // The lead byte tells how many continuation bytes follow: 0xC3 shifted by 5 is 6, so one
        // follows, and 0xA9 shifted by 6 is 2, which marks it as a continuation. A continuation
        // byte in the lead's place gives -1. A zero byte or a sequence cut off at the end also
        // makes the data not plain.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (c == 0 || extra < 0 || i + static_cast<size_t>(extra) >= data.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            if ((static_cast<uint8_t>(data[i + static_cast<size_t>(k)]) >> 6) != 2) return false;
        }
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

// --- writing -------------------------------------------------------------------------------------

const char* kindName(const TapeLine& line) {
    switch (line.kind) {
        case TapeLine::Kind::Store:
            return "store";
        case TapeLine::Kind::Clock:
            return "clock";
        case TapeLine::Kind::Seed:
            return "seed";
        case TapeLine::Kind::Callout:
            return "callout";
        case TapeLine::Kind::Send:
            return "send";
        case TapeLine::Kind::Answer:
            return "answer";
        case TapeLine::Kind::Progress:
            return "progress";
        case TapeLine::Kind::Check:
            return "check";
        case TapeLine::Kind::End:
            return "end";
        case TapeLine::Kind::Input:
            break;
    }
    // The four touch kinds share one name; putInput() adds the phase that tells them apart. The
    // names here must match those compared in readLine() and readInput(), or a written tape could
    // not be read back.
    switch (line.input.kind) {
        case SessionInput::Kind::TouchBegin:
        case SessionInput::Kind::TouchMove:
        case SessionInput::Kind::TouchEnd:
        case SessionInput::Kind::TouchCancel:
            return "touch";
        case SessionInput::Kind::KeyBack:
            return "back";
        case SessionInput::Kind::Pause:
            return "pause";
        case SessionInput::Kind::Resume:
            return "resume";
        case SessionInput::Kind::HostEvent:
            return "host";
    }
    return "";
}

// Indexed by the value of the touch kind in putInput() and turned back into a kind by a cast in
// readInput(), so the touch kinds must be 0 to 3 in this order.
const char* const kPhases[] = {"begin", "move", "end", "cancel"};

std::string compact(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    // Empty indentation puts the value on a single line, and line breaks inside strings are
    // escaped. readTape() depends on this, as it takes one event per line.
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, value);
}

// Pads with leading zeros to 16 digits: 255 gives 00000000000000ff. readLine() refuses a "sum" of
// another length.
std::string hex(uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

void putBody(Json::Value& out, const std::string& body) {
    if (isPlainText(body)) {
        out["body"] = maskSecrets(body);
    } else {
        out["body64"] = toBase64(body);
    }
}

void putInput(Json::Value& out, const SessionInput& input) {
    if (input.kind == SessionInput::Kind::HostEvent) {
        out["name"] = input.name;
        Json::Value args(Json::arrayValue);
        for (size_t i = 0; i < input.args.size(); ++i) {
            const bool secret =
                std::find(input.secretArgs.begin(), input.secretArgs.end(), i) != input.secretArgs.end();
            // A masked argument keeps its place in the list, so the ones after it keep their
            // index. secretArgs holds such indexes, for arguments whose text alone would not show
            // maskSecrets() a name.
            args.append(secret ? std::string(kMask) : maskSecrets(input.args[i]));
        }
        out["args"] = args;
    } else if (input.kind <= SessionInput::Kind::TouchCancel) {
        out["phase"] = kPhases[static_cast<int>(input.kind)];
        out["id"] = input.id;
        out["x"] = input.x;
        out["y"] = input.y;
    }
}

// --- reading -------------------------------------------------------------------------------------

// Typed reads that refuse rather than throw: the tape is outside input.
struct Fields {
    const Json::Value& object;
    std::string problem;

    // The getters check through here before converting, since JsonCpp throws when a value cannot
    // be converted to the type asked for. The first problem is kept and the getters return an
    // empty value, so a caller can read several fields in a row and look at problem once. The
    // object must be a JSON object, which the callers test beforehand.
    const Json::Value* member(const char* name, bool (Json::Value::*is)() const, const char* what) {
        const Json::Value* value = object.find(name, name + std::strlen(name));
        if (!value || !(value->*is)()) {
            if (problem.empty()) problem = std::string("\"") + name + "\" must be " + what;
            return nullptr;
        }
        return value;
    }
    std::string text(const char* name) {
        const Json::Value* v = member(name, &Json::Value::isString, "a string");
        return v ? v->asString() : std::string();
    }
    int64_t integer(const char* name) {
        const Json::Value* v = member(name, &Json::Value::isInt64, "a whole number");
        return v ? v->asInt64() : 0;
    }
    uint64_t unsignedInteger(const char* name) {
        const Json::Value* v = member(name, &Json::Value::isUInt64, "a whole number of at least 0");
        return v ? v->asUInt64() : 0;
    }
    float real(const char* name) {
        // isDouble() also holds for whole numbers, so 12 is accepted as well as 12.5.
        const Json::Value* v = member(name, &Json::Value::isDouble, "a number");
        return v ? v->asFloat() : 0;
    }
    bool flag(const char* name) {
        const Json::Value* v = member(name, &Json::Value::isBool, "true or false");
        return v && v->asBool();
    }
    std::string body() {
        if (object.isMember("body64")) {
            std::optional<std::string> data = fromBase64(text("body64"));
            if (!data && problem.empty()) problem = "\"body64\" is not base64";
            return data.value_or(std::string());
        }
        return text("body");
    }
};

// Returns false just for an unknown kind; a bad field goes into in.problem while the result stays
// true, so the caller has to look at both.
bool readInput(Fields& in, const std::string& kind, SessionInput& input) {
    if (kind == "back") {
        input.kind = SessionInput::Kind::KeyBack;
    } else if (kind == "pause") {
        input.kind = SessionInput::Kind::Pause;
    } else if (kind == "resume") {
        input.kind = SessionInput::Kind::Resume;
    } else if (kind == "host") {
        input.kind = SessionInput::Kind::HostEvent;
        input.name = in.text("name");
        const Json::Value* args = in.member("args", &Json::Value::isArray, "a list");
        for (Json::ArrayIndex i = 0; args && i < args->size(); ++i) {
            if (!(*args)[i].isString()) {
                in.problem = "\"args\" must hold strings";
                break;
            }
            input.args.push_back((*args)[i].asString());
        }
    } else if (kind == "touch") {
        const std::string phase = in.text("phase");
        int index = 0;
        while (index < 4 && phase != kPhases[index]) ++index;
        if (index == 4 && in.problem.empty()) in.problem = "unknown touch phase \"" + phase + "\"";
        // An unknown phase leaves index at 4; the remainder brings it back to a valid kind, and
        // the line is refused through in.problem anyway.
        input.kind = static_cast<SessionInput::Kind>(index % 4);
        input.id = static_cast<int>(in.integer("id"));
        input.x = in.real("x");
        input.y = in.real("y");
    } else {
        return false;
    }
    return true;
}

// Fills the line from the keys that tapeLine() writes and returns what is wrong, or an empty
// string. Kinds not matched by name here are left to readInput().
std::string readLine(const Json::Value& object, TapeLine& line) {
    if (!object.isObject()) return "not a JSON object";
    Fields in{object, {}};
    line.frame = in.unsignedInteger("f");
    const std::string kind = in.text("e");
    // Checked before the kinds, or a missing "e" would be reported as the unknown event "".
    if (!in.problem.empty()) return in.problem;
    if (kind == "store") {
        line.kind = TapeLine::Kind::Store;
        line.text = in.text("text");
    } else if (kind == "clock") {
        line.kind = TapeLine::Kind::Clock;
        line.name = in.text("src");
        line.value = in.integer("v");
        if (in.problem.empty() && line.name != "wall" && line.name != "frame") {
            in.problem = "unknown clock \"" + line.name + "\"";
        }
    } else if (kind == "seed") {
        line.kind = TapeLine::Kind::Seed;
        line.name = in.text("src");
        line.number = in.unsignedInteger("v");
    } else if (kind == "callout") {
        line.kind = TapeLine::Kind::Callout;
        line.name = in.text("name");
        line.text = in.text("arg");
        line.answer = in.text("answer");
    } else if (kind == "send") {
        line.kind = TapeLine::Kind::Send;
        line.number = in.unsignedInteger("x");
        line.text = in.text("req");
    } else if (kind == "answer") {
        line.kind = TapeLine::Kind::Answer;
        line.number = in.unsignedInteger("x");
        line.exchange.transferred = in.flag("ok");
        line.exchange.status = static_cast<long>(in.integer("status"));
        line.exchange.code = static_cast<int>(in.integer("code"));
        line.exchange.error = in.text("error");
        line.exchange.body = in.body();
    } else if (kind == "progress") {
        line.kind = TapeLine::Kind::Progress;
        line.number = in.unsignedInteger("x");
        line.progress.received = static_cast<long>(in.integer("n"));
        line.progress.expected = static_cast<long>(in.integer("of"));
    } else if (kind == "check") {
        line.kind = TapeLine::Kind::Check;
        const std::string sum = in.text("sum");
        if (in.problem.empty() &&
            (sum.size() != 16 || sum.find_first_not_of("0123456789abcdef") != sum.npos)) {
            in.problem = "\"sum\" must be 16 hex digits";
        }
        // Converted after the digit check because stoull() throws on text without digits; 16 hex
        // digits fill 64 bits exactly, so it cannot overflow.
        line.number = in.problem.empty() ? std::stoull(sum, nullptr, 16) : 0;
    } else if (kind == "end") {
        line.kind = TapeLine::Kind::End;
    } else {
        line.kind = TapeLine::Kind::Input;
        if (!readInput(in, kind, line.input)) return "unknown event \"" + kind + "\"";
    }
    return in.problem;
}

std::string readHeader(const Json::Value& object, TapeHeader& header) {
    if (!object.isObject() || !object["format"].isString() || object["format"].asString() != kFormat) {
        return "not a session recording (the first line names no \"format\":\"slots-session\")";
    }
    Fields in{object, {}};
    const int64_t version = in.integer("version");
    if (!in.problem.empty()) return in.problem;
    // Compared before the other fields are read, so a recording of another version is reported as
    // such and not by a field it lacks.
    if (version != TapeHeader::kVersion) {
        return "version " + std::to_string(version) + " is not read here (this build reads version " +
               std::to_string(TapeHeader::kVersion) + ")";
    }
    header.version = static_cast<int>(version);
    const int64_t width = in.integer("width");
    const int64_t height = in.integer("height");
    const int64_t every = in.integer("checksumEvery");
    if (!in.problem.empty()) return in.problem;
    // The ranges are tested on the 64-bit values, before the casts: a width of 4294967297 would
    // otherwise become 1.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
        return "the surface size is out of range";
    if (every <= 0 || every > 1000000) return "\"checksumEvery\" is out of range";
    header.width = static_cast<int>(width);
    header.height = static_cast<int>(height);
    header.checksumEvery = static_cast<int>(every);
    return std::string();
}

}  // namespace

std::string maskSecrets(const std::string& text) {
    std::set<std::string> names;
    {
        // The set is copied so that a long text is masked without holding the lock, and
        // addSecretName() on another thread does not wait for it.
        std::lock_guard<std::mutex> lock(secretsMutex());
        names = secretNames();
    }
    return maskJsonMembers(maskQueryValues(text, names), names);
}

void addSecretName(const std::string& name) {
    // An empty name would match a text that begins with '=' and a JSON member named "".
    if (name.empty()) return;
    std::lock_guard<std::mutex> lock(secretsMutex());
    secretNames().insert(lowered(name));
}

std::string headerLine(const TapeHeader& header) {
    Json::Value out(Json::objectValue);
    out["format"] = kFormat;
    out["version"] = header.version;
    out["width"] = header.width;
    out["height"] = header.height;
    out["checksumEvery"] = header.checksumEvery;
    return compact(out);
}

// Masking is done here, as the line turns into text, so the recorder passes raw lines and the
// running library keeps its real values. On replay the masked text is what comes back.
std::string tapeLine(const TapeLine& line) {
    Json::Value out(Json::objectValue);
    out["f"] = Json::UInt64(line.frame);
    out["e"] = kindName(line);
    switch (line.kind) {
        case TapeLine::Kind::Store:
            out["text"] = maskSecrets(line.text);
            break;
        case TapeLine::Kind::Clock:
            out["src"] = line.name;
            out["v"] = Json::Int64(line.value);
            break;
        case TapeLine::Kind::Seed:
            out["src"] = line.name;
            out["v"] = Json::UInt64(line.number);
            break;
        case TapeLine::Kind::Callout:
            out["name"] = line.name;
            out["arg"] = maskSecrets(line.text);
            out["answer"] = maskSecrets(line.answer);
            break;
        case TapeLine::Kind::Send:
            out["x"] = Json::UInt64(line.number);
            out["req"] = maskSecrets(line.text);
            break;
        case TapeLine::Kind::Answer:
            out["x"] = Json::UInt64(line.number);
            out["ok"] = line.exchange.transferred;
            out["status"] = Json::Int64(line.exchange.status);
            out["code"] = line.exchange.code;
            out["error"] = maskSecrets(line.exchange.error);
            putBody(out, line.exchange.body);
            break;
        case TapeLine::Kind::Progress:
            out["x"] = Json::UInt64(line.number);
            out["n"] = Json::Int64(line.progress.received);
            out["of"] = Json::Int64(line.progress.expected);
            break;
        case TapeLine::Kind::Check:
            out["sum"] = hex(line.number);
            break;
        case TapeLine::Kind::Input:
            putInput(out, line.input);
            break;
        case TapeLine::Kind::End:
            break;
    }
    return compact(out);
}

// The tape is handed over complete or not at all: fail() returns the reading with its error set
// and its tape still unset. The first line must be the header, and the lines after it are events.
TapeReading readTape(std::istream& in) {
    TapeReading reading;
    Json::CharReaderBuilder builder;
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    const std::unique_ptr<Json::CharReader> parser(builder.newCharReader());
    Tape tape;
    std::string text;
    size_t number = 0;
    uint64_t lastFrame = 0;
    while (std::getline(in, text)) {
        ++number;
        // Blank lines still count, so error messages name the true line. A blank first line is not
        // skipped and fails as not JSON.
        if (text.empty() && number > 1) continue;
        Json::Value value;
        std::string parseError;
        const auto fail = [&](const std::string& why) {
            reading.error = "line " + std::to_string(number) + ": " + why;
            return reading;
        };
        if (!parser->parse(text.data(), text.data() + text.size(), &value, &parseError)) {
            return fail("not JSON (" + parseError.substr(0, parseError.find('\n')) + ")");
        }
        if (number == 1) {
            const std::string problem = readHeader(value, tape.header);
            if (!problem.empty()) return fail(problem);
            continue;
        }
        TapeLine line;
        const std::string problem = readLine(value, line);
        if (!problem.empty()) return fail(problem);
        // Equal frames are fine, going back is not: 3, 3, 5 is read and 3, 5, 4 is refused.
        // SessionPlayer looks at the front of its queues alone and would miss an earlier frame
        // behind a later one.
        if (line.frame < lastFrame)
            return fail("frame " + std::to_string(line.frame) + " comes after frame " +
                        std::to_string(lastFrame));
        lastFrame = line.frame;
        tape.lines.push_back(std::move(line));
    }
    if (number == 0) {
        reading.error = "line 1: the file is empty";
        return reading;
    }
    reading.tape = std::move(tape);
    return reading;
}

TapeReading readTapeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        TapeReading reading;
        reading.error = "cannot open " + path;
        return reading;
    }
    return readTape(in);
}

}  // namespace engine
