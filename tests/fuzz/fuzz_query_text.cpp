// Fuzzes the server's query-string and form-body reader (both go through parseQueryText).
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "http/QueryText.h"

namespace {

std::string escapeEveryByte(const std::string& text) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : text) {
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    slotsrv::Params params;
    slotsrv::parseQueryText(text, params);
    for (const auto& pair : params) FUZZ_CHECK(pair.first.size() + pair.second.size() <= text.size());

    // A name keeps its first value, so the same pairs sent twice read as sent once.
    slotsrv::Params twice;
    slotsrv::parseQueryText(text + "&" + text, twice);
    FUZZ_CHECK(twice == params);

    const std::string decoded = slotsrv::percentDecode(text);
    FUZZ_CHECK(decoded.size() <= text.size());
    if (text.find('%') == std::string::npos) FUZZ_CHECK(decoded == text);
    FUZZ_CHECK(slotsrv::percentDecode(escapeEveryByte(text)) == text);
    return 0;
}
