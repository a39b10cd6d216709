// NotificationCenter: named broadcasts on the main loop.
//
// Observers are not retained: an observer removes itself (removeAllObservers) before it dies. An
// observer added during a post is first called by the next post; one removed during a post is not
// called again, even by that post. Adding the same observer and name twice keeps the first handler.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Ref;

class NotificationCenter {
  public:
    using Handler = std::function<void(Ref* object)>;

    static NotificationCenter* getInstance();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    void addObserver(Ref* observer, const std::string& name, Handler handler);
    void removeObserver(Ref* observer, const std::string& name);
    // Returns how many registrations were removed.
    int removeAllObservers(Ref* observer);
    // Calls every observer of the name with the object (kept alive during the post).
    void postNotification(const std::string& name, Ref* object = nullptr);
    bool hasObserver(const Ref* observer, const std::string& name) const;
    size_t observerCount() const;
    // Drops every observer (tests).
    void reset();

  private:
    NotificationCenter() = default;
    struct Observer {
        Ref* observer;  // not owned
        std::string name;
        Handler handler;
        bool removed;
    };
    void compact();

    std::vector<Observer> observers_;
    int posting_ = 0;
    bool hasRemoved_ = false;
};

}  // namespace engine
