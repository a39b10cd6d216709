// Building the texts of server requests: printf-style formatting and query values.
#pragma once

#include <string>

#if defined(__GNUC__)
__attribute__((format(printf, 1, 2)))
#endif
std::string
formatText(const char* format, ...);

// A value the library puts into one of its URLs, percent-encoded; request keys use the raw value.
std::string queryValue(const std::string& raw);

// The device's clock in whole seconds since the Unix epoch.
long long deviceSeconds();
