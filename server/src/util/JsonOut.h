// JSON text written straight into a string, for the answer built on every spin, where building a
// Json::Value tree and writing it out costs more than the rest of the answer. The caller opens and
// closes objects and arrays in order; commas are placed here and strings escaped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace slotsrv {

class JsonOut {
  public:
    JsonOut& beginObject();
    JsonOut& endObject();
    JsonOut& beginArray();
    JsonOut& endArray();
    // The name of the next member of the open object.
    JsonOut& key(const char* name);
    JsonOut& value(int64_t number);
    JsonOut& value(int number) { return value(int64_t(number)); }
    JsonOut& value(bool flag);
    JsonOut& value(const char* text);

    const std::string& text() const { return text_; }

  private:
    void beforeValue();
    void quoted(const char* text);

    std::string text_;
    std::vector<bool> hasItems_;  // per open object or array
    bool afterKey_ = false;
};

}  // namespace slotsrv
