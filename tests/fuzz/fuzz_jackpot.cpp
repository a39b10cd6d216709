// Fuzzes the jackpot answer's decoder.
#include "FuzzSupport.h"
#include "data/GetJackpotAPI.h"

SLOTS_DECODER_FUZZER(GetJackpotAPI::create(nullptr))
