// The spin answer's decoder: the spins, the win classes, the jackpot pool and the applied bet, plus
// the account fields it writes into the data centre.
#pragma once

#include <string>
#include <vector>

#include "network/BaseNetworkRequest.h"
#include "slots/SpinData.h"

class ClassicSlotsBasicAPI : public BaseNetworkRequest {
  public:
    // Logs the URL (token masked), then sets up the request.
    bool init(KVHTTPRequestDelegate* delegate, const std::string& url, int method, float timeout) override;

    const std::vector<SpinData>& getSpinDataList() const { return spinDataList; }
    // Only the counts matter: 1-4 win types are tiny, small, middle, high; 1-3 big win types big,
    // super, mega.
    const std::vector<int>& getWinTypes() const { return winTypes; }
    const std::vector<int>& getBigWinTypes() const { return bigWinTypes; }
    const std::vector<int>& getTotalWinTypes() const { return totalWinTypes; }
    long long getJackpotPool() const { return jackpotPool; }
    // True when the answer carried a jackpot pool ("jpCount" or "result"."jackpot").
    bool hasJackpotPool() const { return jackpotPoolReceived; }
    int getBetIndex() const { return betIndex; }

    static SpinData::Matrix getNumberMatrix(const Json::Value& value);
    static std::vector<Combination> getCombinations(const Json::Value& value);
    static std::vector<int> decodeWinType(const Json::Value& value);
    static std::vector<int> decodeBigWinType(const Json::Value& value);

    using BaseNetworkRequest::decode;
    // The parsed answer: fills the fields above and the data centre's account.
    virtual void decode(const Json::Value& root);

  protected:
    void decodeAnswer(const Json::Value& root, const std::string& body) override;

  private:
    void decodeResult(const Json::Value& result);
    void decodeAccount(const Json::Value& account);
    void setJackpotPool(long long pool);

    std::vector<SpinData> spinDataList;
    std::vector<int> winTypes;
    std::vector<int> bigWinTypes;
    std::vector<int> totalWinTypes;
    long long jackpotPool = 0;
    bool jackpotPoolReceived = false;
    int betIndex = 0;
};
