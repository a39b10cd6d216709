/*
 * Keeps balances, bonus times and offers in memory, and the flags and counters that must outlast a
 * run in UserDefault, flushing after each change. The rating checks combine both: in-memory
 * settings decide whether to ask, while one stored counter decides when. First-payment offers are
 * filtered through paidSkus, which markFirstPayment fills after a purchase.
 */
#include "data/DataCenter.h"

#include <algorithm>
#include <climits>

#include "app/AppIdentity.h"
#include "app/Util.h"
#include "data/PersistedKeys.h"
#include "engine/base/Log.h"
#include "engine/services/UserDefault.h"

namespace {

engine::UserDefault& store() {
    return *engine::UserDefault::getInstance();
}

// The version code is part of the key, so a different version starts with its own unset flag.
std::string updateRateKey() {
    return persisted::kIsUpdateRatePrefix + std::to_string(app_identity::kVersionCode);
}

// Records the cost key of the first package whose id is `sku` as bought.
void markBought(const std::vector<PayInfo>& packages, const std::string& sku,
                std::map<std::string, int>& paidSkus) {
    for (const PayInfo& package : packages) {
        if (package.id != sku) continue;
        engine::log("found");
        paidSkus[package.cost] = 1;
        return;
    }
}

// The stored count + 1, written and flushed.
int bumpStoredCount(const char* key) {
    // An absent key reads as 0, so the first call returns 1.
    const int count = store().getIntegerForKey(key, 0) + 1;
    store().setIntegerForKey(key, count);
    store().flush();
    return count;
}

long long wrappingAdd(long long a, long long b) {
    return static_cast<long long>(static_cast<unsigned long long>(a) + static_cast<unsigned long long>(b));
}

}  // namespace

DataCenter::DataCenter() : betLevels{10, 25, 50, 100, 250, 500, 1000, 1500, 2500, 5000, 10000} {}

void DataCenter::addCoin(long long amount) {
    coins_ = wrappingAdd(coins_, amount);
}

void DataCenter::reduceCoin(long long amount) {
    // Negating as unsigned stays defined even for the smallest signed value. Taking 30 from 100
    // adds 2^64 - 30, which wraps round to 70.
    coins_ = wrappingAdd(coins_, static_cast<long long>(0ull - static_cast<unsigned long long>(amount)));
}

void DataCenter::addGem(long long amount) {
    gems_ = wrappingAdd(gems_, amount);
}

void DataCenter::addExp(long long amount) {
    exp_ = wrappingAdd(exp_, amount);
}

// Seconds until the bonus, zero or negative once it is due: a bonus time of 1000 at clock second
// 940 gives 60.
int DataCenter::getSpecialBonusTimeout() const {
    // In 64 bits and clamped: a bonus time far in the past or future must not wrap around.
    const long long left =
        static_cast<long long>(nextBonusAt) - static_cast<long long>(Util::getCurrentTime() / 1000);
    return static_cast<int>(std::clamp<long long>(left, INT_MIN, INT_MAX));
}

bool DataCenter::isFacebookUser() const {
    return store().getBoolForKey(persisted::kIsFacebookUser, false);
}

void DataCenter::setFacebookUser(bool facebook) {
    store().setBoolForKey(persisted::kIsFacebookUser, facebook);
    store().flush();
}

std::string DataCenter::getPlayerId() const {
    // An id held in memory wins; otherwise the stored Facebook or guest id is used, which is empty
    // if none was saved.
    if (!playerId.empty()) return playerId;
    const char* key = isFacebookUser() ? persisted::kFacebookPlayerId : persisted::kGuestPlayerId;
    return store().getStringForKey(key, "");
}

bool DataCenter::isRated() const {
    return store().getBoolForKey(persisted::kIsRate, false);
}

void DataCenter::setRated() {
    store().setBoolForKey(persisted::kIsRate, true);
    // Rating also settles the update prompt for this version, so needUpdateRate does not ask again
    // straight away.
    store().setBoolForKey(updateRateKey().c_str(), true);
    store().flush();
}

// Not a pure query: each call that passes the first test advances the stored count. With rateFreq
// 3 and a count starting at 0, the third and sixth calls answer true. The rateFreq > 0 test also
// guards the remainder against division by zero.
bool DataCenter::needRate() {
    if (isRated() || rateType == 0) return false;
    const int count = bumpStoredCount(persisted::kRateCount);
    return rateFreq > 0 && count % rateFreq == 0;
}

bool DataCenter::isUpdateRated() const {
    // When the configured version is not this build, there is nothing to ask, so it counts as
    // already rated.
    if (updateRateVersion != app_identity::kVersionCode) return true;
    return store().getBoolForKey(updateRateKey().c_str(), false);
}

void DataCenter::setUpdateRated() {
    store().setBoolForKey(updateRateKey().c_str(), true);
    store().flush();
}

bool DataCenter::needUpdateRate() {
    if (!isRated() || isUpdateRated() || rateType == 0 || updateRateVersion != app_identity::kVersionCode)
        return false;
    // Continues the counter needRate uses, and only after the tests above, so refused calls do not
    // count. With rateLimit 5 and rateFreq 3, the first count to answer true is 6.
    const int count = bumpStoredCount(persisted::kRateCount);
    return count >= rateLimit && rateFreq > 0 && count % rateFreq == 0;
}

int DataCenter::addSpinTime() {
    return bumpStoredCount(persisted::kSpinCount);
}

// Returns kFirstPaymentSlots entries with at most one filled: the highest-placed offer not yet
// paid for, at its own index. With three offers in range and the last one paid, only index 1 holds
// an id.
std::vector<std::string> DataCenter::getFirstPaymentList() const {
    std::vector<std::string> slots(kFirstPaymentSlots);
    // With no offers this is -1, so the loop is skipped and the slots stay empty.
    const int last = std::min<int>(static_cast<int>(firstPurchaseOffers.size()), kFirstPaymentSlots) - 1;
    for (int i = last; i >= 0; --i) {
        const PayInfo& offer = firstPurchaseOffers[static_cast<size_t>(i)];
        // Purchases are remembered by cost, not id, so a bought store product also retires an
        // offer of the same cost.
        if (paidSkus.count(offer.cost) != 0) continue;
        slots[static_cast<size_t>(i)] = offer.id;
        break;
    }
    return slots;
}

void DataCenter::markFirstPayment(const std::string& sku) {
    engine::log("markFirstPayment %s", sku.c_str());
    // Both lists are searched, since the sku may belong to either; one found in neither records
    // nothing.
    markBought(firstPurchaseOffers, sku, paidSkus);
    markBought(storeProducts, sku, paidSkus);
}
