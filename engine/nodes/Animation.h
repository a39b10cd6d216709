// A sequence of sprite frames with a delay per frame, played a number of times.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class Animation : public Ref {
  public:
    static Animation* create();
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit = 0,
                                             unsigned loops = 1);
    bool init() { return true; }
    bool init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops);

    void addSpriteFrame(SpriteFrame* frame);
    // A frame of the whole picture in that file; false when it cannot be read.
    bool addSpriteFrameWithFileName(const std::string& file);
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }

    void setDelayPerUnit(float delay) { delayPerUnit_ = delay; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    unsigned getLoops() const { return loops_; }
    // Whether the sprite shows its own frame again when the animation ends or is stopped.
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    // One pass: frames x delay.
    float getDuration() const { return static_cast<float>(frames_.size()) * delayPerUnit_; }

  private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delayPerUnit_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace engine
