// Fuzzes the timed bonus answer's decoder.
#include "FuzzSupport.h"
#include "data/CollectBonusAPI.h"

SLOTS_DECODER_FUZZER(QLV_API::CollectBonusAPI::create(nullptr))
