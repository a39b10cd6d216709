// Fuzzes the next bonus time answer's decoder.
#include "FuzzSupport.h"
#include "data/GetNextBonusTimeAPI.h"

SLOTS_DECODER_FUZZER(QLV_API::GetNextBonusTimeAPI::create(nullptr))
