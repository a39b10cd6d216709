// Secrets out of log lines: tokens in logged URLs and answers are shown as "***".
#pragma once

#include <json/forwards.h>

#include <initializer_list>
#include <string>

namespace LogMask {

constexpr char kMask[] = "***";

// The URL with the value of every query parameter named in `names` replaced by the mask.
std::string maskQueryValues(const std::string& url, std::initializer_list<const char*> names);
// The answer's text as it came, with the value of every member `name` (at any depth) replaced by the
// quoted mask. `root` is the parsed body; when the text spells the member in a way the scan misses,
// the answer is written out again (compact) with the top-level member masked instead.
std::string maskJsonMember(const Json::Value& root, const std::string& body, const char* name);

}  // namespace LogMask
