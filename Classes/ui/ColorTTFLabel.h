// ColorTTFLabel: one line of text made of segments in their own colours, laid out left to right.
// Segments accumulate until resetString().
#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/core/Node.h"

namespace engine {
class Array;
}

class ColorTTFLabel : public engine::Node {
  public:
    static ColorTTFLabel* create(const std::string& fontName, float fontSize);
    using Node::init;
    bool init(const std::string& fontName, float fontSize);

    // Each element a Dictionary with "content" (a String) and optionally "color" (a KVColor3B,
    // white when absent). Entries of any other shape are skipped.
    void setString(const engine::Array* segments);
    void appendString(const std::string& text, const engine::Color3B& color);
    void resetString();

    float getRunningWidth() const { return runningWidth_; }

  private:
    std::string fontName_;
    float fontSize_ = 0;
    float runningWidth_ = 0;
};
