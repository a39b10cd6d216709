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
    // Drops the instance; the next use creates a fresh one. For tests that must start, and leave
    // the process, as a new process would: no pointer to the old instance may be kept.
    static void reset() {
        delete instance_;
        instance_ = nullptr;
    }

  private:
    static inline T* instance_ = nullptr;  // owned by nobody: lives for the process
};
