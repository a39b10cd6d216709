// Store orders already credited: the (store, order id) key makes a second credit impossible.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "store/Database.h"

namespace slotsrv {

// False when the order was recorded before (nothing is written then).
Result<bool> recordOrder(Sql& sql, const std::string& store, const std::string& orderId, int64_t playerId,
                         const std::string& productId, int64_t at);
// Whether the player has bought the product before.
Result<bool> hasBought(Sql& sql, int64_t playerId, const std::string& productId);
// Distinct product ids the player has bought, in first-purchase order.
Result<std::vector<std::string>> boughtProducts(Sql& sql, int64_t playerId);

}  // namespace slotsrv
