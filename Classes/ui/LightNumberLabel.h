// LightNumberLabel: a glowing label that counts like NumberLabel (without fit width), one step
// per drawn frame.
#pragma once

#include <string>

#include "ui/LightLabelTTF.h"
#include "ui/NumberCounter.h"

class LightNumberLabel : public LightLabelTTF {
  public:
    static LightNumberLabel* create(long long value, const std::string& fontName, float fontSize,
                                    const std::string& prefix, const std::string& suffix, int type);
    using LightLabelTTF::init;
    bool init(long long value, const std::string& fontName, float fontSize, const std::string& prefix,
              const std::string& suffix, int type);

    void setNumber(long long value, bool animate, float duration);
    void setValue(long long value) { setNumber(value, false, 2.0f); }
    std::string formatNumber(long long value) const { return counter_.textFor(value); }
    long long getCurrentValue() const { return counter_.getCurrent(); }
    long long getTargetValue() const { return counter_.getTarget(); }

    // Draws the text of the previous frame, then advances the count.
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) override;

  private:
    NumberCounter counter_;
};
