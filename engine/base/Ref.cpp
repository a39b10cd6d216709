/*
 * Objects delete themselves when their count reaches zero, and the pool merely postpones one
 * release() per added entry until drain(). Neither the count nor the pool is synchronised between
 * threads.
 */
#include "engine/base/Ref.h"

#include <algorithm>
#include <utility>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
    ++refCount_;
}

void Ref::release() {
    if (refCount_ == 0) {
        log("Assert failed: %s", "release of an object with no reference left");
        return;
    }
    // No member may be touched after this, and the object must come from new.
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    // The count stays unchanged, so each autorelease() needs a reference of its own to give away.
    AutoreleasePool::current().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::current() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* object) {
    objects_.push_back(object);
}

void AutoreleasePool::drain() {
    std::vector<Ref*> draining;
    // Destructors run by release() may add to objects_, which would invalidate a loop running over
    // it directly.
    draining.swap(objects_);
    for (Ref* object : draining) object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
