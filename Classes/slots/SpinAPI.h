// One spin request: GET of the machine's spin endpoint with the bet per line and the line count.
#pragma once

#include "slots/ClassicSlotsBasicAPI.h"
#include "slots/SlotsType.h"

class SpinAPI : public ClassicSlotsBasicAPI {
  public:
    static constexpr float kSpinTimeoutSeconds = 20.0f;

    // `slotsType` 1 uses the type-B endpoint, anything else type A.
    static SpinAPI* create(KVHTTPRequestDelegate* delegate, int bet, int lineCount, int slotsType);
};
