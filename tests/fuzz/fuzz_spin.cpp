// Fuzzes the spin answer's decoder.
#include "FuzzSupport.h"
#include "slots/SlotsType.h"
#include "slots/SpinAPI.h"

SLOTS_DECODER_FUZZER(SpinAPI::create(nullptr, 100, 30, SlotsTypeQuorvelA))
