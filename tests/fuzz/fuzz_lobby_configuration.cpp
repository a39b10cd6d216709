// Fuzzes the lobby configuration answer's decoder.
#include "FuzzSupport.h"
#include "data/GetClassicSlotsListAPI.h"

SLOTS_DECODER_FUZZER(QLV_API::GetClassicSlotsListAPI::create(nullptr))
