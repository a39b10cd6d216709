// A retained reference to a Ref, for members that own (a pending request, a cached node).
#pragma once

#include <cstddef>
#include <utility>

namespace engine {

template <typename T>
class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    // Retains: the pointer is shared with whoever else holds it.
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <typename U>
    RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    void reset(T* p = nullptr) {
        if (p) p->retain();
        T* old = std::exchange(p_, p);
        if (old) old->release();
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const T* p) const { return p_ == p; }
    bool operator!=(const T* p) const { return p_ != p; }

  private:
    T* p_ = nullptr;
};

}  // namespace engine
