// Building the texts of server requests: printf-style formatting and query values.
#pragma once

#include <string>

#include "engine/base/Log.h"

using engine::formatText;

// A value the library puts into one of its URLs, percent-encoded; request keys use the raw value.
std::string queryValue(const std::string& raw);

// The device's clock in whole seconds since the Unix epoch.
long long deviceSeconds();
