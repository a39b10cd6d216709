// One finger (or the mouse) from begin to end, in world design points.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Touch : public Ref {
  public:
    static Touch* create(int id, const Vec2& location);
    bool init(int id, const Vec2& location);

    int getId() const { return id_; }
    const Vec2& getLocation() const { return location_; }
    const Vec2& getPreviousLocation() const { return previous_; }
    const Vec2& getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }

    // The dispatcher moves the touch; the previous location becomes the old current one.
    void moveTo(const Vec2& location);

  private:
    int id_ = 0;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

}  // namespace engine
