// Value boxes: plain values wrapped as Refs, so they can ride in notifications, arrays and dictionaries.
//
// Sections: Integer, Bool, Double, String (scalars); Array (retained Refs in order); Dictionary (text keys).
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Integer : public Ref {
  public:
    static Integer* create(int value);
    bool init(int value);
    int getValue() const { return value_; }

  private:
    int value_ = 0;
};

class Bool : public Ref {
  public:
    static Bool* create(bool value);
    bool init(bool value);
    bool getValue() const { return value_; }

  private:
    bool value_ = false;
};

class Double : public Ref {
  public:
    static Double* create(double value);
    bool init(double value);
    double getValue() const { return value_; }

  private:
    double value_ = 0;
};

class String : public Ref {
  public:
    static String* create(const std::string& text);
    bool init(const std::string& text);
    const std::string& getString() const { return text_; }
    const char* getCString() const { return text_.c_str(); }
    // The text read as a number; 0 when it does not start with one.
    int intValue() const;
    long long longLongValue() const;
    double doubleValue() const;
    bool boolValue() const;  // "true", "yes" or a non-zero number
    size_t length() const { return text_.size(); }

  private:
    std::string text_;
};

// An ordered list of retained Refs; null entries are refused.
class Array : public Ref {
  public:
    static Array* create();
    bool init() { return true; }
    ~Array() override;

    void addObject(Ref* object);
    void insertObject(Ref* object, size_t index);
    Ref* objectAtIndex(size_t index) const;  // null past the end
    Ref* lastObject() const;
    size_t count() const { return objects_.size(); }
    bool containsObject(const Ref* object) const;
    // The first index holding the object, or count() when it is absent.
    size_t indexOfObject(const Ref* object) const;
    void removeObject(Ref* object);  // its first occurrence
    void removeObjectAtIndex(size_t index);
    void removeAllObjects();
    const std::vector<Ref*>& objects() const { return objects_; }
    std::vector<Ref*>::const_iterator begin() const { return objects_.begin(); }
    std::vector<Ref*>::const_iterator end() const { return objects_.end(); }

  private:
    std::vector<Ref*> objects_;
};

// Retained Refs under text keys; keys come back sorted.
class Dictionary : public Ref {
  public:
    static Dictionary* create();
    bool init() { return true; }
    ~Dictionary() override;

    // Replaces (and releases) what the key held; a null object removes the key.
    void setObject(Ref* object, const std::string& key);
    Ref* objectForKey(const std::string& key) const;  // null when absent
    // The String under the key, or null when absent or of another kind.
    const String* stringForKey(const std::string& key) const;
    void removeObjectForKey(const std::string& key);
    void removeAllObjects();
    std::vector<std::string> allKeys() const;
    size_t count() const { return objects_.size(); }

  private:
    std::map<std::string, Ref*> objects_;
};

}  // namespace engine
