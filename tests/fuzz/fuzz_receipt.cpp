// Fuzzes the receipt answer's decoder.
#include "FuzzSupport.h"
#include "data/VerifyPayRollAPI.h"

SLOTS_DECODER_FUZZER(VerifyPayRollAPI::createIOS(nullptr, "receipt"))
