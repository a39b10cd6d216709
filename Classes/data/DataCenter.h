// DataCenter: the one store of what the game knows about the player and the server during a run.
// Server decoders write the fields, screens read them; a few facts persist in the user-default store.
//   account   ids, token, balances, level, invitation
//   bets      betLevels and the applied bet index
//   bonuses   timed and daily bonus state
//   store     products, first-purchase offers, bought keys
//   server    machines, game-server URL, maintenance, versions
//   switches  rating, advertising, sound/music/notify
// Reached through Singleton<DataCenter>::getInstance(); main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/GameInfo.h"
#include "data/PayInfo.h"
#include "data/Singleton.h"
#include "engine/base/Ref.h"

class DataCenter : public engine::Ref {
  public:
    static constexpr int kFirstPaymentSlots = 5;

    DataCenter();

    long long getCoin() const { return coins_; }
    void setCoin(long long coins) { coins_ = coins; }
    // 64-bit wrapping arithmetic: a negative amount is a reduction.
    void addCoin(long long amount);
    void reduceCoin(long long amount);
    long long getGem() const { return gems_; }
    void setGem(long long gems) { gems_ = gems; }
    void addGem(long long amount);
    // A counter of its own, apart from the account's experience; nothing else reads it.
    long long getExp() const { return exp_; }
    void addExp(long long amount);

    // Nothing is kept between runs beyond the persisted keys: the next login rebuilds the rest.
    void saveData() {}
    void loadData() {}

    // Seconds until the timed bonus; zero or less when it can be collected.
    int getSpecialBonusTimeout() const;
    // The server keeps the timed bonus (see nextBonusAt); these local forms answer nothing.
    int getNextBonusTime() const { return 0; }
    int collectBonus() { return 0; }

    bool isSound() const { return soundOn; }
    bool isMusic() const { return musicOn; }
    bool isNotify() const { return notifyOn; }
    void setSoud(bool on) { soundOn = on; }
    void setMusic(bool on) { musicOn = on; }
    void setNotify(bool on) { notifyOn = on; }

    bool isFacebookUser() const;
    void setFacebookUser(bool facebook);
    // The current player id, else the one persisted by the last login of the current kind.
    std::string getPlayerId() const;

    bool isRated() const;
    void setRated();
    bool needRate();
    bool isUpdateRated() const;
    void setUpdateRated();
    bool needUpdateRate();
    // "spin_count" + 1, persisted; the new count.
    int addSpinTime();

    // Five product ids: at most one filled, the highest-placed first-purchase offer not yet bought.
    std::vector<std::string> getFirstPaymentList() const;
    void markFirstPayment(const std::string& sku);

    // Account
    std::string playerId;
    std::string playerName;
    std::string token;
    std::string avatarUrl;
    std::string avatarViewServer;
    std::string avatarUploadServer;
    long long tickets = 0;
    int level = 0;
    long long experience = 0;
    long long levelMaxXp = 0;
    bool leveledUp = false;
    int levelUpBonus = 0;
    int lifetimeSpins = 0;
    int likes = 0;
    std::string inviteCode;
    bool inviteVerified = false;
    int inviteBonus = 0;
    int defaultDenomination = 0;

    // Bets
    std::vector<int> betLevels;
    int betIndex = 0;

    // Timed and daily bonus
    int nextBonusAt = 0;  // seconds since the Unix epoch
    int bonusCreditsToAward = 0;
    int bonusTicketsToAward = 0;
    int bonusLevel = 0;
    int messageCount = 0;
    int canDailyBonus = 0;
    int dailyBonusDay = 0;
    int dailyBonusNextCount = 0;
    int dailyBonus = 0;
    std::vector<int> dayBonusList;
    std::vector<int> dayMissBonusList;
    int collectedDailyBonusDay = 0;

    // Store
    std::vector<PayInfo> storeProducts;
    std::vector<PayInfo> firstPurchaseOffers;
    std::map<std::string, int> paidSkus;  // cost key -> 1 once bought
    bool hasPaid = false;
    bool purchaseInProgress = false;

    // Lobby configuration and server state
    std::vector<GameInfo> games;
    std::string gameServerUrl;
    long long jackpotAmount = 0;
    bool quickMatchEnabled = false;
    bool quickMatchNotification = false;
    bool supportNotification = false;
    int updateRateVersion = 0;
    bool underMaintenance = false;
    int maintenanceTime = 0;
    int versionAvailable = 0;
    int versionMustLast = 0;
    std::string updateUrl;

    // Rating, advertising and local switches (the three switches last for the run only)
    int rateFreq = 5;
    int rateType = 0;
    int rateLimit = 50;
    int adInterval = 0;
    bool showTapjoy = false;
    bool soundOn = true;
    bool musicOn = true;
    bool notifyOn = true;
    int clickRate = 0;
    int activeRate = 0;

  private:
    long long coins_ = 0;
    long long gems_ = 10;
    long long exp_ = 0;
};
