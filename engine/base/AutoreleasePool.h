// The pool that takes autoreleased references; the director drains it at the end of every frame.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
  public:
    static AutoreleasePool& current();

    void add(Ref* object);
    // Releases every reference added so far; objects autoreleased while draining wait for the next drain.
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

  private:
    std::vector<Ref*> objects_;
};

}  // namespace engine
