// One store package or first-purchase offer.
#pragma once

#include <string>

struct PayInfo {
    std::string id;  // store product id handed to the host purchase
    int ticket = 0;
    int gem = 0;
    int coin = 0;
    int bonus = 0;
    std::string cost;  // the price shown, and the key a bought package is recorded under in paidSkus
    bool isDefault = false;
    float price = 0;
};
