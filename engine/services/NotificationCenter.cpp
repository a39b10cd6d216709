// Removal during a post only marks the entry; entries are erased when the outermost post ends.
#include "engine/services/NotificationCenter.h"

#include <algorithm>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

NotificationCenter* NotificationCenter::getInstance() {
    static NotificationCenter* instance = new NotificationCenter();
    return instance;
}

void NotificationCenter::addObserver(Ref* observer, const std::string& name, Handler handler) {
    // Keeps one live entry per observer and name: a repeated add leaves the first handler in
    // place. Entries marked removed do not count, so an observer removed during a post can
    // register again at once.
    if (!observer || !handler || hasObserver(observer, name)) return;
    observers_.push_back(Observer{observer, name, std::move(handler), false});
}

void NotificationCenter::removeObserver(Ref* observer, const std::string& name) {
    for (Observer& o : observers_) {
        if (!o.removed && o.observer == observer && o.name == name) {
            o.removed = true;
            hasRemoved_ = true;
            // addObserver allows one live match at most, so the search can stop.
            break;
        }
    }
    // During a post, erasing would shift entries under the loop's index, so compact waits.
    if (posting_ == 0) compact();
}

int NotificationCenter::removeAllObservers(Ref* observer) {
    int removed = 0;
    for (Observer& o : observers_) {
        if (!o.removed && o.observer == observer) {
            o.removed = true;
            ++removed;
        }
    }
    hasRemoved_ = hasRemoved_ || removed > 0;
    if (posting_ == 0) compact();
    return removed;
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    RefPtr<Ref> keepObject(object);
    // A depth rather than a flag, because handlers may post: a nested post goes from 1 to 2 and
    // back, and only the return to 0 compacts.
    ++posting_;
    // Observers added by a handler land past `count` and wait for the next post.
    const size_t count = observers_.size();
    for (size_t i = 0; i < count; ++i) {
        // Tested just before the call, so a handler removed by an earlier one in the same post is
        // not run.
        if (observers_[i].removed || observers_[i].name != name) continue;
        // A copy: the handler may add observers and so move the vector.
        Handler handler = observers_[i].handler;
        handler(object);
    }
    --posting_;
    if (posting_ == 0) compact();
}

bool NotificationCenter::hasObserver(const Ref* observer, const std::string& name) const {
    return std::any_of(observers_.begin(), observers_.end(), [&](const Observer& o) {
        return !o.removed && o.observer == observer && o.name == name;
    });
}

size_t NotificationCenter::observerCount() const {
    return static_cast<size_t>(
        std::count_if(observers_.begin(), observers_.end(), [](const Observer& o) { return !o.removed; }));
}

void NotificationCenter::reset() {
    // In the middle of a post this silences the handlers not yet reached.
    for (Observer& o : observers_) o.removed = true;
    hasRemoved_ = true;
    if (posting_ == 0) compact();
}

void NotificationCenter::compact() {
    if (!hasRemoved_) return;
    // Needs posting_ at 0. remove_if keeps the order of the remaining entries, so handlers still
    // run in the order they were added.
    observers_.erase(
        std::remove_if(observers_.begin(), observers_.end(), [](const Observer& o) { return o.removed; }),
        observers_.end());
    hasRemoved_ = false;
}

}  // namespace engine
