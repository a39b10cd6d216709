// UTF-8 checks for text that came from outside: answers are JSON, and JSON text is UTF-8.
#pragma once

#include <string>

namespace slotsrv {

// Shortest forms only; no surrogates, nothing above U+10FFFF.
bool isValidUtf8(const std::string& text);
// The text with every byte that starts no valid sequence replaced by U+FFFD.
std::string validUtf8(const std::string& text);

}  // namespace slotsrv
