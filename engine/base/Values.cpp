/*
 * Boxes plain values as reference-counted objects and provides two containers that hold such
 * objects. The create functions pass their arguments to createRef, and init stores them. Both
 * containers retain an object when it goes in and release it when it leaves, so whatever they hold
 * stays alive. Lookups hand out bare pointers without an extra retain, so a caller that needs one
 * after its removal must retain it. Removals take the entry out of the container before releasing
 * it.
 */
#include "engine/base/Values.h"

#include <strings.h>
#include <algorithm>
#include <cstdlib>

namespace engine {

Integer* Integer::create(int value) {
    return createRef<Integer>(value);
}
bool Integer::init(int value) {
    value_ = value;
    return true;
}

Bool* Bool::create(bool value) {
    return createRef<Bool>(value);
}
bool Bool::init(bool value) {
    value_ = value;
    return true;
}

Double* Double::create(double value) {
    return createRef<Double>(value);
}
bool Double::init(double value) {
    value_ = value;
    return true;
}

String* String::create(const std::string& text) {
    return createRef<String>(text);
}
bool String::init(const std::string& text) {
    text_ = text;
    return true;
}
int String::intValue() const {
    return std::atoi(text_.c_str());
}
long long String::longLongValue() const {
    // The base is fixed at 10, so "12ab" gives 12 and "0x10" gives 0; out-of-range text is clamped
    // to the limits of long long.
    return std::strtoll(text_.c_str(), nullptr, 10);
}
double String::doubleValue() const {
    return std::strtod(text_.c_str(), nullptr);
}
bool String::boolValue() const {
    const char* s = text_.c_str();
    // The words match in any letter case. Otherwise the leading number decides: "0.5" and "2x" are
    // true, "0" and "on" are false.
    return strcasecmp(s, "true") == 0 || strcasecmp(s, "yes") == 0 || doubleValue() != 0;
}

// --- Array -----------------------------------------------------------------------------------------

Array* Array::create() {
    return createRef<Array>();
}
Array::~Array() {
    removeAllObjects();
}

void Array::addObject(Ref* object) {
    insertObject(object, objects_.size());
}

void Array::insertObject(Ref* object, size_t index) {
    if (!object) return;
    object->retain();
    // An index past the end is clamped: with 3 objects, index 10 inserts at 3, which appends.
    objects_.insert(objects_.begin() + static_cast<std::ptrdiff_t>(std::min(index, objects_.size())), object);
}

Ref* Array::objectAtIndex(size_t index) const {
    return index < objects_.size() ? objects_[index] : nullptr;
}
Ref* Array::lastObject() const {
    return objects_.empty() ? nullptr : objects_.back();
}
bool Array::containsObject(const Ref* object) const {
    return indexOfObject(object) < objects_.size();
}

size_t Array::indexOfObject(const Ref* object) const {
    // Pointers are compared, not contents, so two Strings with equal text count as different
    // objects.
    return static_cast<size_t>(std::find(objects_.begin(), objects_.end(), object) - objects_.begin());
}

void Array::removeObject(Ref* object) {
    // An absent object yields count() as its index, which removeObjectAtIndex rejects.
    removeObjectAtIndex(indexOfObject(object));
}

void Array::removeObjectAtIndex(size_t index) {
    if (index >= objects_.size()) return;
    Ref* object = objects_[index];
    // Erased before the release, because the release may run a destructor that looks at this array
    // again.
    objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(index));
    object->release();
}

void Array::removeAllObjects() {
    std::vector<Ref*> old;
    // The list is emptied first, so code run by the releases sees an empty array and cannot
    // disturb this loop.
    old.swap(objects_);
    for (Ref* object : old) object->release();
}

// --- Dictionary ------------------------------------------------------------------------------------

Dictionary* Dictionary::create() {
    return createRef<Dictionary>();
}
Dictionary::~Dictionary() {
    removeAllObjects();
}

void Dictionary::setObject(Ref* object, const std::string& key) {
    if (!object) {
        removeObjectForKey(key);
        return;
    }
    // Retained before the old object is released, so storing the same object again under its key
    // cannot destroy it.
    object->retain();
    // emplace leaves an existing entry as it is and reports inserted as false; the swap below then
    // handles the old object.
    auto [it, inserted] = objects_.emplace(key, object);
    if (!inserted) {
        Ref* old = it->second;
        it->second = object;
        old->release();
    }
}

Ref* Dictionary::objectForKey(const std::string& key) const {
    auto it = objects_.find(key);
    return it == objects_.end() ? nullptr : it->second;
}

const String* Dictionary::stringForKey(const std::string& key) const {
    return dynamic_cast<const String*>(objectForKey(key));
}

void Dictionary::removeObjectForKey(const std::string& key) {
    auto it = objects_.find(key);
    if (it == objects_.end()) return;
    Ref* old = it->second;
    objects_.erase(it);
    old->release();
}

void Dictionary::removeAllObjects() {
    std::map<std::string, Ref*> old;
    old.swap(objects_);
    for (auto& entry : old) entry.second->release();
}

std::vector<std::string> Dictionary::allKeys() const {
    std::vector<std::string> keys;
    keys.reserve(objects_.size());
    for (const auto& entry : objects_) keys.push_back(entry.first);
    return keys;
}

}  // namespace engine
