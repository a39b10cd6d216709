// What a verified purchase added, riding with the "PAYMENT" notification.
#pragma once

#include <cstdint>

#include "engine/base/Ref.h"

class KVPayData : public engine::Ref {
  public:
    // Each gain is the new balance minus the old one, truncated to 32 bits.
    static KVPayData* create(int32_t coins, int32_t gems, int32_t tickets) {
        return engine::createRef<KVPayData>(coins, gems, tickets);
    }
    bool init(int32_t coins, int32_t gems, int32_t tickets) {
        coinsGained = coins;
        gemsGained = gems;
        ticketsGained = tickets;
        return true;
    }

    int32_t coinsGained = 0;
    int32_t gemsGained = 0;
    int32_t ticketsGained = 0;
};
