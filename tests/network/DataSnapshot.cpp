/*
 * Copies the shared data centre into a plain value, writes such a value back, and names the fields
 * in which two values differ. A test applies the sentinels, lets a decoder run, captures the
 * result and compares it with an expected snapshot. The field list in the header is expanded once
 * for each of these operations, so a field added there is captured, applied and compared without
 * further work, but its sentinel has to be written by hand. Coins and gems go through accessors
 * and are handled separately each time.
 */
#include "DataSnapshot.h"

#include "data/DataCenter.h"

// The vector comparisons in differences() rest on this operator and the next, so a member left out
// of either could change without any test noticing.
bool operator==(const GameInfo& a, const GameInfo& b) {
    return a.gameUrl == b.gameUrl && a.id == b.id && a.name == b.name && a.maintenance == b.maintenance &&
           a.displayName == b.displayName;
}

// The price is compared exactly, which suits values that are copied in and out rather than
// calculated.
bool operator==(const PayInfo& a, const PayInfo& b) {
    return a.id == b.id && a.ticket == b.ticket && a.gem == b.gem && a.coin == b.coin && a.bonus == b.bonus &&
           a.cost == b.cost && a.isDefault == b.isDefault && a.price == b.price;
}

namespace nettest {

namespace {

DataCenter* centre() {
    return Singleton<DataCenter>::getInstance();
}

}  // namespace

DataSnapshot DataSnapshot::capture() {
    DataCenter* data = centre();
    DataSnapshot s;
    s.coins = data->getCoin();
    s.gems = data->getGem();
// For the field level this expands to s.level = data->level; the result is a copy that later
// decodes do not touch.
#define NETTEST_CAPTURE(type, name) s.name = data->name;
    NETTEST_DATA_FIELDS(NETTEST_CAPTURE)
#undef NETTEST_CAPTURE
    return s;
}

void DataSnapshot::apply() const {
    DataCenter* data = centre();
    data->setCoin(coins);
    data->setGem(gems);
#define NETTEST_APPLY(type, name) data->name = name;
    NETTEST_DATA_FIELDS(NETTEST_APPLY)
#undef NETTEST_APPLY
}

// Builds the same values on each call, so one call can fill the data centre and another can serve
// as the expectation. A field without a line here keeps its zero or empty initial value, and a
// decoder that wrongly resets it would go unseen.
DataSnapshot DataSnapshot::sentinels() {
    DataSnapshot s;
    s.coins = 111111;
    s.gems = 222;
    s.playerId = "old-player";
    s.playerName = "Old Name";
    s.token = "old-token";
    s.avatarUrl = "https://old/avatar.png";
    s.avatarViewServer = "https://old-view/";
    s.avatarUploadServer = "https://old-upload/";
    s.tickets = 33;
    s.level = 44;
    s.experience = 5555;
    s.levelMaxXp = 6666;
    s.leveledUp = true;
    s.levelUpBonus = 77;
    s.lifetimeSpins = 88;
    s.likes = 99;
    s.inviteCode = "OLDCODE";
    s.inviteVerified = true;
    s.inviteBonus = 12;
    s.defaultDenomination = 13;
    s.betLevels = {10, 25, 50, 100, 250, 500, 1000, 1500, 2500, 5000, 10000};
    // Index 7 is a valid position in the list above and selects 1500.
    s.betIndex = 7;
    s.nextBonusAt = 1234567;
    s.bonusCreditsToAward = 14;
    s.bonusTicketsToAward = 15;
    s.bonusLevel = 16;
    s.messageCount = 17;
    s.canDailyBonus = 18;
    s.dailyBonusDay = 19;
    s.dailyBonusNextCount = 20;
    s.dailyBonus = 21;
    s.dayBonusList = {91, 92};
    s.dayMissBonusList = {93};
    s.collectedDailyBonusDay = 22;
    s.storeProducts = {PayInfo{"old.coins", 1, 2, 3, 4, "$9", true, 9.5f}};
    s.firstPurchaseOffers = {PayInfo{"old.first", 5, 6, 7, 8, "$1", false, 1.5f}};
    s.paidSkus = {{"$old", 1}};
    s.hasPaid = true;
    s.purchaseInProgress = true;
    s.games = {GameInfo{"old-url", 99, "old-machine", true, "Old Machine"}};
    s.gameServerUrl = "http://old-game-server";
    s.jackpotAmount = 424242;
    s.quickMatchEnabled = true;
    s.quickMatchNotification = true;
    s.supportNotification = true;
    s.updateRateVersion = 23;
    s.underMaintenance = false;
    s.maintenanceTime = 24;
    s.versionAvailable = 25;
    s.versionMustLast = 26;
    s.updateUrl = "http://old-update";
    s.rateFreq = 27;
    s.rateType = 28;
    s.rateLimit = 29;
    s.adInterval = 30;
    s.showTapjoy = true;
    s.soundOn = false;
    s.musicOn = false;
    s.notifyOn = false;
    s.clickRate = 31;
    s.activeRate = 32;
    return s;
}

// Coins come first, then gems, then the order of the field list, for example "coins, level". The
// hostile answers test splits this text at the commas and looks the names up, so separator and
// spelling matter beyond the failure message.
std::string DataSnapshot::differences(const DataSnapshot& expected, const DataSnapshot& actual) {
    std::string names;
    if (expected.coins != actual.coins) names += "coins";
    // One operand must be a std::string, because two character pointers cannot be added.
    if (expected.gems != actual.gems) names += (names.empty() ? "" : ", ") + std::string("gems");
#define NETTEST_DIFF(type, name) \
    if (!(expected.name == actual.name)) names += (names.empty() ? "" : ", ") + std::string(#name);
    NETTEST_DATA_FIELDS(NETTEST_DIFF)
#undef NETTEST_DIFF
    return names;
}

}  // namespace nettest
