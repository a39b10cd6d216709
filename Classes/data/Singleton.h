// The one instance of T, created with new on first use and never destroyed (the data centre, the
// sound facade): process-wide state that outlives every scene.
#pragma once

template <typename T>
class Singleton {
  public:
    static T* getInstance() {
        if (!instance_) instance_ = new T();
        return instance_;
    }

  private:
    static inline T* instance_ = nullptr;  // owned by nobody: lives for the process
};
