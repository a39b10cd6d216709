// Implemented by nodes that show a text (labels), so tools and tests can find a node by its text.
#pragma once

#include <string>

namespace engine {

class TextHolder {
  public:
    virtual ~TextHolder() = default;
    virtual const std::string& getString() const = 0;
};

}  // namespace engine
