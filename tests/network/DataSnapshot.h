// Every field of the data centre as one comparable value, so a decoder test can state exactly what an
// answer changes: fill the centre with sentinels, decode, and compare with the sentinels plus the
// changes the answer is meant to make. Anything else that changed is a fault.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/GameInfo.h"
#include "data/PayInfo.h"

class DataCenter;

namespace nettest {
using SkuMap = std::map<std::string, int>;
}

// The public members as (type, name); coins and gems sit behind accessors and are listed apart.
// clang-format off
#define NETTEST_DATA_FIELDS(X)                   \
    X(std::string, playerId)                     \
    X(std::string, playerName)                   \
    X(std::string, token)                        \
    X(std::string, avatarUrl)                    \
    X(std::string, avatarViewServer)             \
    X(std::string, avatarUploadServer)           \
    X(long long, tickets)                        \
    X(int, level)                                \
    X(long long, experience)                     \
    X(long long, levelMaxXp)                     \
    X(bool, leveledUp)                           \
    X(int, levelUpBonus)                         \
    X(int, lifetimeSpins)                        \
    X(int, likes)                                \
    X(std::string, inviteCode)                   \
    X(bool, inviteVerified)                      \
    X(int, inviteBonus)                          \
    X(int, defaultDenomination)                  \
    X(std::vector<int>, betLevels)               \
    X(int, betIndex)                             \
    X(int, nextBonusAt)                          \
    X(int, bonusCreditsToAward)                  \
    X(int, bonusTicketsToAward)                  \
    X(int, bonusLevel)                           \
    X(int, messageCount)                         \
    X(int, canDailyBonus)                        \
    X(int, dailyBonusDay)                        \
    X(int, dailyBonusNextCount)                  \
    X(int, dailyBonus)                           \
    X(std::vector<int>, dayBonusList)            \
    X(std::vector<int>, dayMissBonusList)        \
    X(int, collectedDailyBonusDay)               \
    X(std::vector<PayInfo>, storeProducts)       \
    X(std::vector<PayInfo>, firstPurchaseOffers) \
    X(nettest::SkuMap, paidSkus)                 \
    X(bool, hasPaid)                             \
    X(bool, purchaseInProgress)                  \
    X(std::vector<GameInfo>, games)              \
    X(std::string, gameServerUrl)                \
    X(long long, jackpotAmount)                  \
    X(bool, quickMatchEnabled)                   \
    X(bool, quickMatchNotification)              \
    X(bool, supportNotification)                 \
    X(int, updateRateVersion)                    \
    X(bool, underMaintenance)                    \
    X(int, maintenanceTime)                      \
    X(int, versionAvailable)                     \
    X(int, versionMustLast)                      \
    X(std::string, updateUrl)                    \
    X(int, rateFreq)                             \
    X(int, rateType)                             \
    X(int, rateLimit)                            \
    X(int, adInterval)                           \
    X(bool, showTapjoy)                          \
    X(bool, soundOn)                             \
    X(bool, musicOn)                             \
    X(bool, notifyOn)                            \
    X(int, clickRate)                            \
    X(int, activeRate)
// clang-format on

bool operator==(const GameInfo& a, const GameInfo& b);
bool operator==(const PayInfo& a, const PayInfo& b);

namespace nettest {

struct DataSnapshot {
    long long coins = 0;
    long long gems = 0;
#define NETTEST_DECLARE(type, name) type name{};
    NETTEST_DATA_FIELDS(NETTEST_DECLARE)
#undef NETTEST_DECLARE

    static DataSnapshot capture();
    // Writes every field into the data centre.
    void apply() const;
    // Distinct values in every field, none of them a decoder's default.
    static DataSnapshot sentinels();
    // The names of the fields that differ, comma separated; empty when equal.
    static std::string differences(const DataSnapshot& expected, const DataSnapshot& actual);
};

}  // namespace nettest
