// Percent-encoding of form and query values: letters and digits pass, every other byte is %XX.
#pragma once

#include <string>

class HttpUtility {
  public:
    static std::string URLEncode(const std::string& text);
};
