/*
 * Wraps JsonCpp for both directions. Parsing turns both a refused text and a thrown exception into
 * a BadRequest error. Writing serializes first and checks the result, and copies the tree through
 * repaired only when that check fails, so ordinary answers don't pay for it.
 */
#include "util/JsonText.h"

#include <json/reader.h>
#include <json/writer.h>

#include <memory>
#include <sstream>

#include "util/Utf8Text.h"

namespace slotsrv {

namespace {

// A copy whose strings and member names are valid UTF-8.
Json::Value repaired(const Json::Value& value) {
    if (value.isString()) return validUtf8(value.asString());
    if (value.isArray()) {
        Json::Value out(Json::arrayValue);
        for (const Json::Value& item : value) out.append(repaired(item));
        return out;
    }
    if (value.isObject()) {
        Json::Value out(Json::objectValue);
        // Two names that differ only in broken bytes can become the same name here, and the later
        // one then replaces the earlier.
        for (const std::string& name : value.getMemberNames()) out[validUtf8(name)] = repaired(value[name]);
        return out;
    }
    return value;
}

}  // namespace

Result<Json::Value> parseJson(const std::string& text) {
    Json::CharReaderBuilder builder;
    // JsonCpp throws when nesting passes this limit instead of returning false, which is why the
    // parse sits in a try block.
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
    // Built once per thread: this saves the set-up on later calls, and no two threads share a
    // writer's state.
    thread_local std::unique_ptr<Json::StreamWriter> writer = [] {
        Json::StreamWriterBuilder builder;
        builder["indentation"] = "";
        builder["emitUTF8"] = true;
        return std::unique_ptr<Json::StreamWriter>(builder.newStreamWriter());
    }();
    std::ostringstream out;
    writer->write(value, &out);
    // Answers may echo request bytes; the rare one that is not UTF-8 is mended, not sent.
    if (isValidUtf8(out.str())) return out.str();
    std::ostringstream mended;
    writer->write(repaired(value), &mended);
    return mended.str();
}

}  // namespace slotsrv
