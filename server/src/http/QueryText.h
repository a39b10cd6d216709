// Query strings and form bodies as the client writes them: name=value pairs joined by '&',
// with %XX escapes. A '+' stays a '+' (the client escapes spaces as %20, and Base64 signatures
// sent unescaped keep their '+').
#pragma once

#include <string>

#include "api/ApiRequest.h"

namespace slotsrv {

// Adds the pairs of `text` to `out`; a name already present keeps its first value.
void parseQueryText(const std::string& text, Params& out);
std::string percentDecode(const std::string& text);

}  // namespace slotsrv
