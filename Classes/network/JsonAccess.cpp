// Sections: parsing; members and elements; scalars; member reads; lists; log text.
#include "network/JsonAccess.h"

#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <limits>
#include <memory>

namespace JsonAccess {

// --- parsing -------------------------------------------------------------------------------------

bool parse(const char* begin, const char* end, Json::Value& out) {
    // Cleared before the range check, so a null or empty range also leaves null instead of what
    // the caller had in `out`.
    out = Json::Value();
    if (begin == nullptr || end <= begin) return false;
    // A reader keeps state while it parses: one per thread (the main loop, a decode thread).
    thread_local const std::unique_ptr<Json::CharReader> reader = [] {
        // The lambda runs once per thread, on that thread's first parse; the settings are taken
        // over by newCharReader, so the builder itself need not outlive it.
        Json::CharReaderBuilder builder;
        builder["collectComments"] = false;
        builder["stackLimit"] = kNestingLimit;
        return std::unique_ptr<Json::CharReader>(builder.newCharReader());
    }();
    try {
        Json::String errors;
        if (reader->parse(begin, end, &out, &errors)) return true;
    } catch (const std::exception&) {
        // Nesting past the limit throws; it is just another text that is not JSON.
    }
    // A parse that fails half-way may already have stored members in `out`; this drops them, so a
    // caller never sees part of a document.
    out = Json::Value();
    return false;
}

bool parse(const std::string& text, Json::Value& out) {
    return parse(text.data(), text.data() + text.size(), out);
}

// --- members and elements ------------------------------------------------------------------------

const Json::Value& nullValue() {
    // Built on first use and alive until the program ends, so the reference handed out stays valid
    // and may be shared between threads that only read it.
    static const Json::Value none;
    return none;
}

// The result points into `object`, so it lives only as long as that document stays unchanged; do
// not keep it from a temporary. The isObject test must come first, because jsoncpp's find raises
// an error on a value such as a number or an array.
const Json::Value& member(const Json::Value& object, const char* key) {
    if (!object.isObject() || key == nullptr) return nullValue();
    const Json::Value* found = object.find(key, key + std::char_traits<char>::length(key));
    return found ? *found : nullValue();
}

const Json::Value& element(const Json::Value& array, unsigned index) {
    // size() also counts the members of an object, so the array test has to come before the index
    // is compared.
    if (!array.isArray() || index >= array.size()) return nullValue();
    return array[index];
}

// Asks find directly, since member() gives the same null for an absent key and a stored null. For
// {"a":null}, has is true for "a" and hasValue is false.
bool has(const Json::Value& object, const char* key) {
    return object.isObject() && key != nullptr &&
           object.find(key, key + std::char_traits<char>::length(key)) != nullptr;
}

bool hasValue(const Json::Value& object, const char* key) {
    return !member(object, key).isNull();
}

// --- scalars -------------------------------------------------------------------------------------

namespace {

// Limits written as exact doubles, so the casts below are always defined.
bool fitsInt(double d) {
    // Both limits are open because the cast drops the fraction: 2147483647.9 becomes 2147483647
    // and -2147483648.9 becomes -2147483648, both valid, while 2147483648.0 is refused.
    return std::isfinite(d) && d > -2147483649.0 && d < 2147483648.0;
}
bool fitsInt64(double d) {
    // The lower limit is included, being exactly the smallest 64-bit value; doubles of this size
    // have no fraction to drop. The upper one is one past the largest value, so it is refused.
    return std::isfinite(d) && d >= -9223372036854775808.0 && d < 9223372036854775808.0;
}
bool fitsUInt64(double d) {
    // -0.5 passes and truncates to 0; -1.0 does not.
    return std::isfinite(d) && d > -1.0 && d < 18446744073709551616.0;
}

}  // namespace

int toInt(const Json::Value& value, int fallback) {
    if (value.isBool()) return value.asBool() ? 1 : 0;
    // isInt also accepts a double without a fraction, such as 3.0. 2.9 goes on to the next test
    // and gives 2; 3000000000 fails both and gives the fallback.
    if (value.isInt()) return value.asInt();
    if (value.isDouble() && fitsInt(value.asDouble())) return static_cast<int>(value.asDouble());
    return fallback;
}

long long toInt64(const Json::Value& value, long long fallback) {
    if (value.isBool()) return value.asBool() ? 1 : 0;
    // Integers are read directly, not through a double, which would lose digits above 2^53. The
    // double branch is left for values with a fraction or out of range, so 1e19 ends at the
    // fallback.
    if (value.isInt64()) return value.asInt64();
    if (value.isDouble() && fitsInt64(value.asDouble())) {
        return static_cast<long long>(value.asDouble());
    }
    return fallback;
}

unsigned long long toUInt64(const Json::Value& value, unsigned long long fallback) {
    if (value.isBool()) return value.asBool() ? 1 : 0;
    // A negative integer is refused here and again by fitsUInt64, so -1 gives the fallback instead
    // of wrapping to a huge number.
    if (value.isUInt64()) return value.asUInt64();
    if (value.isDouble() && fitsUInt64(value.asDouble())) {
        return static_cast<unsigned long long>(value.asDouble());
    }
    return fallback;
}

double toDouble(const Json::Value& value, double fallback) {
    if (value.isBool()) return value.asBool() ? 1 : 0;
    if (value.isNumeric()) return value.asDouble();
    return fallback;
}

float toFloat(const Json::Value& value, float fallback) {
    const double d = toDouble(value, fallback);
    // NaN fails this comparison as well, so it gives the fallback just as 1e39 does.
    return std::fabs(d) <= std::numeric_limits<float>::max() ? static_cast<float>(d) : fallback;
}

bool toBool(const Json::Value& value, bool fallback) {
    if (value.isBool()) return value.asBool();
    // Compared as a double, so 0.5 counts as true; the text "true" is no number and gives the
    // fallback.
    if (value.isNumeric()) return value.asDouble() != 0;
    return fallback;
}

std::string toText(const Json::Value& value, const std::string& fallback) {
    // The type test is needed because asString would turn numbers, booleans and null into text
    // instead of refusing them.
    return value.isString() ? value.asString() : fallback;
}

std::string toIdText(const Json::Value& value, const std::string& fallback) {
    if (value.isString()) return value.asString();
    if (value.isInt64()) return std::to_string(value.asInt64());
    // Reached by ids above the signed 64-bit maximum, which isInt64 refuses. A number with a
    // fraction, such as 12.5, passes neither test and gives the fallback.
    if (value.isUInt64()) return std::to_string(value.asUInt64());
    return fallback;
}

std::optional<long long> toInt64OrText(const Json::Value& value) {
    if (value.isInt64()) return value.asInt64();
    if (!value.isString()) return std::nullopt;
    const std::string text = value.asString();
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtoll sets errno only on failure, so an old ERANGE would otherwise make a good number look
    // out of range.
    errno = 0;
    const long long number = std::strtoll(begin, &end, 10);
    if (end == begin || errno == ERANGE) return std::nullopt;
    while (*end == ' ' || *end == '\t') ++end;
    // Comparing with the full size refuses left-over characters and embedded zero bytes. " 42 "
    // gives 42: strtoll skips the leading blank and the loop the trailing one. "42x" stops at the
    // x and gives none.
    if (end != begin + text.size()) return std::nullopt;
    return number;
}

// --- member reads --------------------------------------------------------------------------------

int readInt(const Json::Value& object, const char* key, int fallback) {
    // This and the reads below rely on member() giving null for a missing key and on the
    // conversion turning null into the fallback, so an explicit null reads like an absent member.
    return toInt(member(object, key), fallback);
}

long long readInt64(const Json::Value& object, const char* key, long long fallback) {
    return toInt64(member(object, key), fallback);
}

unsigned long long readUInt64(const Json::Value& object, const char* key, unsigned long long fallback) {
    return toUInt64(member(object, key), fallback);
}

double readDouble(const Json::Value& object, const char* key, double fallback) {
    return toDouble(member(object, key), fallback);
}

float readFloat(const Json::Value& object, const char* key, float fallback) {
    return toFloat(member(object, key), fallback);
}

bool readBool(const Json::Value& object, const char* key, bool fallback) {
    return toBool(member(object, key), fallback);
}

std::string readText(const Json::Value& object, const char* key, const std::string& fallback) {
    return toText(member(object, key), fallback);
}

std::string readIdText(const Json::Value& object, const char* key, const std::string& fallback) {
    return toIdText(member(object, key), fallback);
}

const Json::Value& readArray(const Json::Value& object, const char* key) {
    const Json::Value& found = member(object, key);
    return found.isArray() ? found : nullValue();
}

const Json::Value& readObject(const Json::Value& object, const char* key) {
    const Json::Value& found = member(object, key);
    return found.isObject() ? found : nullValue();
}

// --- lists ---------------------------------------------------------------------------------------

std::vector<int> toIntList(const Json::Value& value) {
    std::vector<int> list;
    if (!value.isArray()) return list;
    list.reserve(value.size());
    for (const Json::Value& item : value) {
        // One bad element discards what was gathered: [1, 2.5, 3] gives an empty list, not {1}.
        // Booleans are refused here, although toInt accepts them.
        if (!item.isInt()) return {};
        list.push_back(item.asInt());
    }
    return list;
}

std::vector<std::vector<int>> toIntMatrix(const Json::Value& value) {
    std::vector<std::vector<int>> matrix;
    if (!value.isArray()) return matrix;
    matrix.reserve(value.size());
    for (const Json::Value& row : value) {
        if (!row.isArray()) return {};
        std::vector<int> cells = toIntList(row);
        // toIntList answers a refused row with an empty list, so the sizes tell the cases apart:
        // [] gives 0 and 0 and stays as an empty row, while ["x"] gives 0 against 1 and empties
        // the whole matrix.
        if (cells.size() != row.size()) return {};
        matrix.push_back(std::move(cells));
    }
    return matrix;
}

// --- log text ------------------------------------------------------------------------------------

std::string compactText(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    // An empty indentation makes the writer put everything on one line.
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

std::string styledText(const Json::Value& value) {
    return value.toStyledString();
}

}  // namespace JsonAccess
