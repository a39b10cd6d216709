// Implemented by nodes with a 0..100 fill (progress bars), the target of ProgressTo.
#pragma once

namespace engine {

class PercentageHolder {
  public:
    virtual ~PercentageHolder() = default;
    virtual void setPercentage(float percentage) = 0;
    virtual float getPercentage() const = 0;
};

}  // namespace engine
