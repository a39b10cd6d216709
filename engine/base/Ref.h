// Intrusive reference counting, the ownership model of every engine object.
//
// A new Ref starts with one reference owned by its creator. create() functions autorelease that
// reference, so an object nobody retains is destroyed when the pool drains at the end of the frame.
#pragma once

#include <cstdint>

namespace engine {

class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    // Hands the current reference to the autorelease pool; returns this for chaining.
    Ref* autorelease();

    uint32_t getReferenceCount() const { return refCount_; }

  protected:
    Ref() = default;

  private:
    uint32_t refCount_ = 1;
};

// Two-phase creation: allocate, init(args...), autorelease on success; delete and return null on
// failure. Classes use it as `static Foo* create(A a) { return engine::createRef<Foo>(a); }`.
template <typename T, typename... Args>
T* createRef(Args&&... args) {
    T* object = new T();
    if (!object->init(static_cast<Args&&>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine
