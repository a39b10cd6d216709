/*
 * Fills the shared DataCenter with store, offer and bonus data for dialog tests and empties those
 * fields around each test. SetUp clears them after the base class has set up, and TearDown clears
 * them before the base class tears down, so values left by one test do not reach the next.
 * setOffers and randomValues change global state, so a test calls them after SetUp.
 */
#include "StoreFixture.h"

#include <memory>

#include "data/DataCenter.h"
#include "engine/core/Scene.h"
#include "engine/services/NotificationCenter.h"
#include "ui/RandomSource.h"

namespace dialogtest {

namespace {

DataCenter& data() {
    return *Singleton<DataCenter>::getInstance();
}

void clearStoreAndBonus() {
    DataCenter& dc = data();
    dc.storeProducts.clear();
    dc.firstPurchaseOffers.clear();
    dc.paidSkus.clear();
    dc.purchaseInProgress = false;
    dc.dayBonusList.clear();
    dc.dayMissBonusList.clear();
    dc.dailyBonusDay = 0;
    dc.dailyBonusNextCount = 0;
    dc.playerId.clear();
    dc.setCoin(0);
}

}  // namespace

void StoreFixture::SetUp() {
    DialogTest::SetUp();
    clearStoreAndBonus();
    data().playerId = "20871";
}

void StoreFixture::TearDown() {
    RandomSource::replace(nullptr);
    clearStoreAndBonus();
    DialogTest::TearDown();
}

std::vector<PayInfo> StoreFixture::packages(int count) {
    std::vector<PayInfo> list;
    for (int i = 0; i < count; ++i) {
        PayInfo p;
        p.id = "coins_" + std::to_string(i);
        p.coin = (i + 1) * 100000;
        p.bonus = (i + 1) * 50000;
        p.cost = "$" + std::to_string(i) + ".99";
        list.push_back(p);
    }
    return list;
}

void StoreFixture::setOffers(const std::vector<int>& bought) {
    DataCenter& dc = data();
    dc.firstPurchaseOffers.clear();
    for (int i = 0; i < 5; ++i) {
        PayInfo offer;
        offer.id = "first_" + std::to_string(i);
        offer.cost = "F" + std::to_string(i) + ".99";
        dc.firstPurchaseOffers.push_back(offer);
    }
    dc.paidSkus.clear();
    // Bought offers are recorded by price, not by id: {3, 4} stores the keys "F3.99" and "F4.99".
    // Indexes must lie in 0 to 4.
    for (int i : bought) dc.paidSkus[dc.firstPurchaseOffers[static_cast<size_t>(i)].cost] = 1;
}

void StoreFixture::randomValues(std::vector<uint32_t> values) {
    auto queue = std::make_shared<std::vector<uint32_t>>(std::move(values));
    auto next = std::make_shared<size_t>(0);
    // {7, 9} yields 7, 9, 9 and so on, and an empty list yields 0. The shared pointers keep one
    // position for all copies of the callable.
    RandomSource::replace([queue, next]() -> uint32_t {
        if (queue->empty()) return 0;
        const size_t i = std::min(*next, queue->size() - 1);
        ++*next;
        return (*queue)[i];
    });
}

}  // namespace dialogtest
