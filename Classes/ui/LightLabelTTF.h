// LightLabelTTF: a text drawn twice, the upper copy added onto the lower one, for a glowing look.
// The node is anchored at its centre and both labels sit centred in it.
#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/core/TextHolder.h"
#include "engine/render/TextStyle.h"

namespace engine {
class LabelTTF;
}

class LightLabelTTF : public engine::Node, public engine::TextHolder {
  public:
    static LightLabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    using Node::init;
    bool init(const std::string& text, const std::string& fontName, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const override { return text_; }
    void setColor(const engine::Color3B& color) override;
    void setOpacity(uint8_t opacity) override;
    void setHorizontalAlignment(engine::TextHAlignment alignment);

    engine::LabelTTF* getBaseLabel() const { return base_; }
    engine::LabelTTF* getGlowLabel() const { return glow_; }

  private:
    void relayout();

    std::string text_;
    engine::LabelTTF* base_ = nullptr;  // owned as a child
    engine::LabelTTF* glow_ = nullptr;  // owned as a child, drawn above base_
};
