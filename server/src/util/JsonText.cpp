#include "util/JsonText.h"

#include <json/reader.h>
#include <json/writer.h>

#include <memory>
#include <sstream>

namespace slotsrv {

Result<Json::Value> parseJson(const std::string& text) {
    Json::CharReaderBuilder builder;
    builder["stackLimit"] = 64;
    builder["failIfExtra"] = true;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    try {
        if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) {
            return makeError(ErrorCode::BadRequest, "not JSON: " + errors);
        }
    } catch (const std::exception& e) {
        return makeError(ErrorCode::BadRequest, std::string("not JSON: ") + e.what());
    }
    return root;
}

std::string writeJson(const Json::Value& value) {
    thread_local std::unique_ptr<Json::StreamWriter> writer = [] {
        Json::StreamWriterBuilder builder;
        builder["indentation"] = "";
        builder["emitUTF8"] = true;
        return std::unique_ptr<Json::StreamWriter>(builder.newStreamWriter());
    }();
    std::ostringstream out;
    writer->write(value, &out);
    return out.str();
}

}  // namespace slotsrv
