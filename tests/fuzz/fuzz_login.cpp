// Fuzzes the login answer's decoder.
#include "FuzzSupport.h"
#include "data/LoginAPI.h"

SLOTS_DECODER_FUZZER(LoginAPI::createGuest(nullptr))
