// Fuzzes the daily bonus answer's decoder.
#include "FuzzSupport.h"
#include "data/CollectDailyBonusAPI.h"

SLOTS_DECODER_FUZZER(QLV_API::CollectDailyBonusAPI::create(nullptr))
