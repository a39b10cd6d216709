// Secrets out of log lines: tokens in logged URLs and answers are shown as "***".
#pragma once

#include <json/forwards.h>

#include <initializer_list>
#include <string>

namespace LogMask {

constexpr char kMask[] = "***";

// The URL with the value of every query parameter named in `names` replaced by the mask.
std::string maskQueryValues(const std::string& url, std::initializer_list<const char*> names);
// The body as it came when `root` has no member `name`; otherwise the answer written out again
// (compact) with that member's value replaced by the mask.
std::string maskJsonMember(const Json::Value& root, const std::string& body, const char* name);

}  // namespace LogMask
