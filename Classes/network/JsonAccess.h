// The one typed way to read JSON from outside (server answers, host strings). Nothing here throws or
// asserts: a missing member, a member of the wrong type or a number out of range reads as the default.
#pragma once

#include <json/forwards.h>

#include <optional>
#include <string>
#include <vector>

namespace JsonAccess {

// Deepest nesting a parsed document may have; deeper text is "not JSON".
constexpr int kNestingLimit = 64;

// Parses `text` (every byte, zeros included) into `out`; false when it is not JSON. `out` is null then.
bool parse(const std::string& text, Json::Value& out);
bool parse(const char* begin, const char* end, Json::Value& out);

// A shared null value, returned where a member or element is missing or the container has another type.
const Json::Value& nullValue();

// Member `key` of an object, element `index` of an array; null otherwise.
const Json::Value& member(const Json::Value& object, const char* key);
const Json::Value& element(const Json::Value& array, unsigned index);
// True when `object` is an object that holds `key` (a null member counts as present).
bool has(const Json::Value& object, const char* key);
// True when `object` holds `key` with a value that is not null.
bool hasValue(const Json::Value& object, const char* key);

// Numbers come from integers, from doubles in range (truncated towards zero) and from booleans (0, 1).
int toInt(const Json::Value& value, int fallback = 0);
long long toInt64(const Json::Value& value, long long fallback = 0);
unsigned long long toUInt64(const Json::Value& value, unsigned long long fallback = 0);
double toDouble(const Json::Value& value, double fallback = 0);
// A double outside the float range reads as the fallback.
float toFloat(const Json::Value& value, float fallback = 0);
// Booleans come from booleans and numbers (non-zero is true).
bool toBool(const Json::Value& value, bool fallback = false);
// Text comes only from strings.
std::string toText(const Json::Value& value, const std::string& fallback = std::string());
// An id that may come as an integer (its decimal text) or as text (unchanged).
std::string toIdText(const Json::Value& value, const std::string& fallback = std::string());
// An integer, or text that holds exactly one decimal integer (surrounding blanks allowed); none otherwise.
std::optional<long long> toInt64OrText(const Json::Value& value);

int readInt(const Json::Value& object, const char* key, int fallback = 0);
long long readInt64(const Json::Value& object, const char* key, long long fallback = 0);
unsigned long long readUInt64(const Json::Value& object, const char* key, unsigned long long fallback = 0);
double readDouble(const Json::Value& object, const char* key, double fallback = 0);
float readFloat(const Json::Value& object, const char* key, float fallback = 0);
bool readBool(const Json::Value& object, const char* key, bool fallback = false);
std::string readText(const Json::Value& object, const char* key, const std::string& fallback = std::string());
std::string readIdText(const Json::Value& object, const char* key,
                       const std::string& fallback = std::string());

// The member when it is an array / an object; null otherwise (null has size 0 and no members).
const Json::Value& readArray(const Json::Value& object, const char* key);
const Json::Value& readObject(const Json::Value& object, const char* key);

// An array whose elements are all integers (in the 32-bit range): those integers. Anything else
// (not an array, or one element of another kind) reads as empty, so a list is all or nothing.
std::vector<int> toIntList(const Json::Value& value);
// An array of such integer arrays: a matrix. Any other shape reads as empty.
std::vector<std::vector<int>> toIntMatrix(const Json::Value& value);

// Compact and multi-line text of a value, for logs.
std::string compactText(const Json::Value& value);
std::string styledText(const Json::Value& value);

}  // namespace JsonAccess
