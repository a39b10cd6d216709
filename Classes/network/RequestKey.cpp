/*
 * Puts the API secret before the signed text and hashes both together.
 */
#include "network/RequestKey.h"

#include "BuildSettings.h"
#include "app/CMD5.h"

std::string requestKey(const std::string& signedText) {
    return CMD5::hexDigest(settings::kApiSecret + signedText);
}
