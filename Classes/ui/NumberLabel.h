// NumberLabel: a TTF label showing a number that counts up to each new higher value, one step per
// drawn frame (so a hidden label pauses its count), optionally scaled down to fit a width.
#pragma once

#include <string>

#include "engine/nodes/LabelTTF.h"
#include "ui/NumberCounter.h"

class NumberLabel : public engine::LabelTTF {
  public:
    static NumberLabel* create(long long value, const std::string& fontName, float fontSize,
                               const std::string& prefix, const std::string& suffix, int type);
    using LabelTTF::init;
    bool init(long long value, const std::string& fontName, float fontSize, const std::string& prefix,
              const std::string& suffix, int type);

    // Counts from the value on screen when animating upwards; otherwise shows the value at once.
    void setNumber(long long value, bool animate, float duration);
    void setValue(long long value) { setNumber(value, false, 2.0f); }
    // The text follows at the next drawn frame.
    void setType(int type) { counter_.setType(type); }
    int getType() const { return counter_.getType(); }
    // Turns fit width on: a text wider than size.width is scaled down to that width.
    void setLabelSize(const engine::Size& size);
    std::string formatNumber(long long value) const { return counter_.textFor(value); }

    long long getCurrentValue() const { return counter_.getCurrent(); }
    long long getTargetValue() const { return counter_.getTarget(); }
    int getStep() const { return counter_.getStep(); }

    // Draws the text of the previous frame, then advances the count and sets the new text.
    void draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) override;

  private:
    void showCurrent();
    void applyFitWidth();

    NumberCounter counter_;
    bool fitWidth_ = false;
    engine::Size fitSize_;
};
