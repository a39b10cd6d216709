#include "network/LogMask.h"

#include <json/value.h>

#include "network/JsonAccess.h"

namespace LogMask {

std::string maskQueryValues(const std::string& url, std::initializer_list<const char*> names) {
    const size_t query = url.find('?');
    if (query == std::string::npos) return url;
    std::string masked = url.substr(0, query + 1);
    size_t pos = query + 1;
    while (pos <= url.size()) {
        size_t end = url.find('&', pos);
        if (end == std::string::npos) end = url.size();
        const std::string pair = url.substr(pos, end - pos);
        const size_t equals = pair.find('=');
        const std::string name = pair.substr(0, equals);
        bool secret = false;
        for (const char* candidate : names) secret = secret || name == candidate;
        masked += secret && equals != std::string::npos ? name + "=" + kMask : pair;
        if (end < url.size()) masked += '&';
        pos = end + 1;
    }
    return masked;
}

std::string maskJsonMember(const Json::Value& root, const std::string& body, const char* name) {
    if (!JsonAccess::has(root, name)) return body;
    Json::Value copy = root;
    copy[name] = kMask;
    return JsonAccess::compactText(copy);
}

}  // namespace LogMask
