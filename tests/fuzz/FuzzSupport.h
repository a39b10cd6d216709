// What every decoder fuzzer shares: a quiet engine with a scratch writable folder, and one decode
// of the input by a fresh request of the given kind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "network/BaseNetworkRequest.h"

namespace fuzz {

// Once per process: logs dropped, user defaults in a scratch folder, a player and servers set.
void prepare();

// Releases what the last input left in the autorelease pool.
void drain();

// Decodes the input as the answer of `request` (which the caller created) and releases it.
void decodeWith(BaseNetworkRequest* request, const uint8_t* data, size_t size);

}  // namespace fuzz

#define SLOTS_DECODER_FUZZER(...)                                             \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { \
        fuzz::prepare();                                                      \
        fuzz::decodeWith(__VA_ARGS__, data, size);                            \
        return 0;                                                             \
    }
