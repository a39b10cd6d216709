// What the lobby offers: the eight machines, the five coin packages and the five first-purchase
// offers (offer k goes with store row k), and the client's bet levels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace slotsrv {

struct MachineEntry {
    int id;
    const char* name;  // the client's theme word
    const char* displayName;
    const char* endpoint;  // spin path word the client uses for this machine
};

struct Product {
    const char* id;  // store product id
    int64_t coin;
    int64_t bonus;  // extra coins on top
    int64_t gem;
    int64_t ticket;
    const char* cost;  // price text shown; also the key the client marks bought offers with
    double price;
    bool isDefault;
    bool firstPurchase;
};

const std::vector<MachineEntry>& machines();
const std::vector<Product>& products();
const Product* findProduct(const std::string& id);
const std::vector<int>& betLevels();
bool isBetLevel(int64_t bet);

}  // namespace slotsrv
