// JSON text in and out: parsing that never throws (bounded nesting, failures as values) and the
// compact single-line form every answer is written in (always valid UTF-8: bytes that are not
// become U+FFFD).
#pragma once

#include <json/value.h>

#include <string>

#include "util/Result.h"

namespace slotsrv {

Result<Json::Value> parseJson(const std::string& text);
std::string writeJson(const Json::Value& value);

}  // namespace slotsrv
