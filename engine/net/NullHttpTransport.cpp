/*
 * Answers at once with a failed result: transferred stays false and status 0.
 */
#include "engine/net/HttpTransport.h"

namespace engine {

HttpResult NullHttpTransport::perform(const HttpTransfer&, const std::atomic<bool>&) {
    HttpResult result;
    result.error = "no network transport";
    return result;
}

}  // namespace engine
