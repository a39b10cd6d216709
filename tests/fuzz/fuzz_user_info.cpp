// Fuzzes the user info answer's decoder.
#include "FuzzSupport.h"
#include "data/GetUserInfoAPI.h"

SLOTS_DECODER_FUZZER(GetUserInfoAPI::create(nullptr))
