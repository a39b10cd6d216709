// MarqueeTTFLabel: a text that scrolls endlessly to the left, one point per drawn frame, through a
// clipping window. Five copies of the text form a ring: the copy that has left the view on the
// left is moved three places ahead of the one in view.
#pragma once

#include <string>

#include "engine/nodes/ScrollView.h"

namespace engine {
class LabelTTF;
}

class MarqueeTTFLabel : public engine::ScrollView {
  public:
    static constexpr int kCopies = 5;

    static MarqueeTTFLabel* create(const engine::Size& viewSize, float gap, float fontSize);
    using ScrollView::init;
    bool init(const engine::Size& viewSize, float gap, float fontSize);

    // Lays the five copies out afresh and starts the scroll; the scroll offset is kept.
    void setString(const std::string& text);
    void setColor(const engine::Color3B& color) override;

    float getScrollOffset() const { return offset_; }
    float getElementWidth() const { return elementWidth_; }
    engine::LabelTTF* getCopy(int index) const { return copies_[index]; }
    bool isStarted() const { return started_; }

    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) override;

  private:
    void place(int copy, int slot);
    void scrollOneFrame();

    float gap_ = 0;
    float fontSize_ = 0;
    engine::LabelTTF* copies_[kCopies] = {};  // owned by the container
    float elementWidth_ = 0;
    float elementHeight_ = 0;
    float offset_ = 0;
    int lastElement_ = 0;
    bool started_ = false;
};
