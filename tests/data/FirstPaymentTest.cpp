// The first-purchase slots and the recording of bought packages.
#include <string>
#include <vector>

#include "DataCenterFixture.h"

namespace {

PayInfo offer(const std::string& id, const std::string& cost) {
    PayInfo info;
    info.id = id;
    info.cost = cost;
    return info;
}

// Numbered from 1, so offer n has id "offern" and cost "$n"; offers(3) ends with offer3 at $3. A
// count of 0 gives an empty list.
std::vector<PayInfo> offers(int count) {
    std::vector<PayInfo> list;
    for (int i = 1; i <= count; ++i)
        list.push_back(offer("offer" + std::to_string(i), "$" + std::to_string(i)));
    return list;
}

// paidCosts holds cost strings, not ids. slots has five entries, and slot index i stands for offer
// i + 1.
struct SlotCase {
    const char* name;
    int offerCount;
    std::vector<std::string> paidCosts;
    std::vector<std::string> slots;
};

// The search runs downward from the fifth offer at most and fills a single slot. With seven offers
// and $5 and $7 paid, offer5 is skipped, offer4 lands in index 3, and offers 6 and 7 play no part.
// Buying only $1 changes nothing, since offer3 is still the highest unbought one.
TEST_F(DataCenterTest, FirstPaymentListHoldsTheHighestOfferNotYetBought) {
    const SlotCase cases[] = {
        {"no offers", 0, {}, {"", "", "", "", ""}},
        {"nothing bought", 3, {}, {"", "", "offer3", "", ""}},
        {"third bought", 3, {"$3"}, {"", "offer2", "", "", ""}},
        {"all bought", 3, {"$1", "$2", "$3"}, {"", "", "", "", ""}},
        {"a lower one bought", 3, {"$1"}, {"", "", "offer3", "", ""}},
        {"offers past the fifth ignored", 7, {}, {"", "", "", "", "offer5"}},
        {"fifth bought", 7, {"$5", "$7"}, {"", "", "", "offer4", ""}},
    };
    for (const auto& c : cases) {
        dc().firstPurchaseOffers = offers(c.offerCount);
        dc().paidSkus.clear();
        for (const auto& cost : c.paidCosts) dc().paidSkus[cost] = 1;
        EXPECT_EQ(dc().getFirstPaymentList(), c.slots) << c.name;
    }
}

// Ids repeat here on purpose. Each list is searched on its own and stops at its first match, so
// $0.99 and $4.99 are recorded but $9.99 is not, with one "found" log per list.
TEST_F(DataCenterTest, MarkFirstPaymentRecordsTheCostKeyOfOffersAndProducts) {
    dc().firstPurchaseOffers = {offer("starter", "$0.99"), offer("starter", "$9.99")};
    dc().storeProducts = {offer("coins_a", "$1.99"), offer("starter", "$4.99")};
    dc().markFirstPayment("starter");
    const std::map<std::string, int> expected = {{"$0.99", 1}, {"$4.99", 1}};
    EXPECT_EQ(dc().paidSkus, expected);
    EXPECT_TRUE(logContains("markFirstPayment starter"));
    EXPECT_EQ(countLogsContaining("found"), 2u);
    EXPECT_FALSE(dc().hasPaid);
    // Purchases are looked up by cost: the second offer shares the bought id but its $9.99 is
    // unpaid, so it still takes slot index 1.
    EXPECT_EQ(dc().getFirstPaymentList()[1], "starter");
}

// The earlier $9 entry shows that a miss neither adds a key nor disturbs those already recorded.
TEST_F(DataCenterTest, MarkFirstPaymentOfAnUnknownSkuChangesNothing) {
    dc().firstPurchaseOffers = offers(2);
    dc().storeProducts = offers(2);
    dc().paidSkus["$9"] = 1;
    dc().markFirstPayment("nothing-like-it");
    EXPECT_EQ(dc().paidSkus, (std::map<std::string, int>{{"$9", 1}}));
    EXPECT_EQ(countLogsContaining("found"), 0u);
}

}  // namespace
