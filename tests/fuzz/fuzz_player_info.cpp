// Fuzzes the player info answer's decoder.
#include "FuzzSupport.h"
#include "data/GameInfo.h"
#include "data/GetPlayerInfoAPI.h"

SLOTS_DECODER_FUZZER(GetPlayerInfoAPI::create(nullptr, GameInfo{"", 2, "m", false, "M"}))
