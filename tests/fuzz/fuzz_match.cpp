// Fuzzes the match answer's decoder.
#include "FuzzSupport.h"
#include "tournament/GetMatchAPI.h"

SLOTS_DECODER_FUZZER(GetMatchAPI::createZUTMatch(nullptr))
