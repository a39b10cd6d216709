// Sections: set-up; list decoders; the answer; the result.
#include "slots/ClassicSlotsBasicAPI.h"

#include <json/value.h>

#include <algorithm>

#include "data/DataCenter.h"
#include "engine/base/Log.h"
#include "network/JsonAccess.h"
#include "network/LogMask.h"

using namespace JsonAccess;

// --- set-up --------------------------------------------------------------------------------------

bool ClassicSlotsBasicAPI::init(KVHTTPRequestDelegate* delegate, const std::string& url, int method,
                                float timeout) {
    // The token is masked in the logged copy only; the request below goes out with the full
    // address.
    engine::log("URL -> %s", LogMask::maskQueryValues(url, {"token"}).c_str());
    return BaseNetworkRequest::init(delegate, url, method, timeout);
}

// --- list decoders -------------------------------------------------------------------------------

SpinData::Matrix ClassicSlotsBasicAPI::getNumberMatrix(const Json::Value& value) {
    return toIntMatrix(value);
}

// Anything but an array gives an empty list. Otherwise there is one combination per item, in the
// order of the answer.
std::vector<Combination> ClassicSlotsBasicAPI::getCombinations(const Json::Value& value) {
    std::vector<Combination> combinations;
    if (!value.isArray()) return combinations;
    for (const Json::Value& item : value) {
        Combination combination;
        combination.win = readInt(item, "win");
        combination.element = readInt(item, "element");
        combination.lineIndex = readInt(item, "lineIndex");
        combination.winLine = toIntList(member(item, "winLine"));
        combination.lineChoose = toIntList(member(item, "lineChoose"));
        combinations.push_back(std::move(combination));
    }
    return combinations;
}

namespace {

// Collects the values of the keys that exist, in the order of the key list rather than of the
// answer. Absent keys leave no gap, so an index does not identify a key: BIG_WIN 3 and MEGA_WIN 9
// without SUPER_WIN give {3, 9}.
std::vector<int> presentValues(const Json::Value& object, std::initializer_list<const char*> keys) {
    std::vector<int> values;
    for (const char* key : keys) {
        if (has(object, key)) values.push_back(readInt(object, key));
    }
    return values;
}

SpinData spinDataFrom(const Json::Value& item) {
    SpinData spin;
    spin.win = readInt(item, "win");
    spin.totalWin = readInt(item, "total_win");
    spin.matrix = toIntMatrix(member(item, "matrix"));
    spin.wildMatrix = toIntMatrix(member(item, "wild_matrix"));
    spin.choose = toIntMatrix(member(item, "choose"));
    spin.combinations = ClassicSlotsBasicAPI::getCombinations(member(item, "combinations"));
    spin.winJackpot = readBool(item, "win_jackpot");
    // The key is matched letter for letter, so its spelling has to stay the one used in the
    // answer.
    spin.jackpotMatrix = toIntMatrix(member(item, "jckpot_mx"));
    // The amount is read only for a spin flagged as a jackpot win; otherwise the field keeps its
    // initial value, even if the answer carries one. It is read as 64-bit, unlike the two win
    // fields above.
    if (spin.winJackpot) spin.jackpotWin = readInt64(item, "jackpot_win");
    return spin;
}

}  // namespace

std::vector<int> ClassicSlotsBasicAPI::decodeWinType(const Json::Value& value) {
    return presentValues(value, {"TINY_WIN", "SMALL_WIN", "MIDDLE_WIN", "HIGH_WIN"});
}

std::vector<int> ClassicSlotsBasicAPI::decodeBigWinType(const Json::Value& value) {
    return presentValues(value, {"BIG_WIN", "SUPER_WIN", "MEGA_WIN"});
}

// --- the answer ----------------------------------------------------------------------------------

void ClassicSlotsBasicAPI::decodeAnswer(const Json::Value& root, const std::string& /*body*/) {
    decode(root);
}

// Branches on the status text. "ok" carries either a jackpot pool or a full result, the
// maintenance status only updates the shared data, and any other status marks the answer as failed
// through decodeOk.
void ClassicSlotsBasicAPI::decode(const Json::Value& root) {
    const std::string status = readText(root, "status");
    if (status == "ok") {
        const Json::Value& pool = member(root, "jpCount");
        // In JsonCpp, empty() is true for null and for arrays or objects without members, but not
        // for a number. A pool of 0 therefore still counts as a jackpot-only answer.
        if (!pool.empty()) {
            // A jackpot-only answer: nothing else in it is read.
            setJackpotPool(toInt64(pool));
            return;
        }
        decodeResult(member(root, "result"));
    } else if (status == "maintance") {
        // decodeOk is left alone here; the maintenance state reaches the scenes through the shared
        // data, where BasicSlotsScene::checkMaintenance reads it.
        DataCenter* data = Singleton<DataCenter>::getInstance();
        data->underMaintenance = true;
        data->maintenanceTime = readInt(root, "maintance_time");
    } else {
        decodeOk = false;
    }
}

void ClassicSlotsBasicAPI::setJackpotPool(long long pool) {
    jackpotPool = pool;
    // The flag tells a received pool of 0 apart from an answer that brought no pool.
    jackpotPoolReceived = true;
}

// --- the result ----------------------------------------------------------------------------------

void ClassicSlotsBasicAPI::decodeAccount(const Json::Value& account) {
    DataCenter* data = Singleton<DataCenter>::getInstance();
    // The balance is replaced by the server's figure, not adjusted, so wins already counted in it
    // must not be added again on the client.
    data->setCoin(readInt64(account, "credits"));
    // The level-up flag and bonus are rewritten with every result, so a level-up from an earlier
    // spin does not linger. Level and experience values below change only when the answer holds
    // them.
    data->leveledUp = readBool(account, "is_level_up");
    data->levelUpBonus = readInt(account, "level_up_bonus");
    if (has(account, "level")) data->level = readInt(account, "level");
    if (has(account, "exp")) data->experience = readInt64(account, "exp");
    if (has(account, "level_up_xp")) data->levelMaxXp = readInt64(account, "level_up_xp");
}

// Spreads one result over the shared data and this request: account first, then the bet, the
// spins, the jackpot pool and the win types.
void ClassicSlotsBasicAPI::decodeResult(const Json::Value& result) {
    DataCenter* data = Singleton<DataCenter>::getInstance();
    decodeAccount(member(result, "account"));

    // Falls back to the first level when the bet is absent or unknown. With levels 10, 20, 50, a
    // bet of 50 gives index 2, while 75 gives 0.
    betIndex = 0;
    if (has(result, "bet")) {
        const int bet = readInt(result, "bet");
        const auto found = std::find(data->betLevels.begin(), data->betLevels.end(), bet);
        if (found != data->betLevels.end()) betIndex = static_cast<int>(found - data->betLevels.begin());
    }
    // The index is shared as well, so a fallback to 0 also replaces the one held there.
    data->betIndex = betIndex;

    const Json::Value& spins = readArray(result, "data");
    engine::log("%d", static_cast<int>(spins.size()));
    std::vector<SpinData> list;
    list.reserve(spins.size());
    for (const Json::Value& item : spins) list.push_back(spinDataFrom(item));
    // The finished list replaces the previous one as a whole; spins are not appended to older
    // ones.
    spinDataList = std::move(list);

    if (has(result, "jackpot")) setJackpotPool(readInt64(member(result, "jackpot"), "jackpot_pool"));
    if (has(result, "win_type")) {
        // Both decoders read the same object and pick their own keys: SMALL_WIN 1 with BIG_WIN 2
        // puts {2} in bigWinTypes and {1} in winTypes. Without win_type, both lists keep what they
        // held.
        bigWinTypes = decodeBigWinType(member(result, "win_type"));
        winTypes = decodeWinType(member(result, "win_type"));
    }
    // Of the total, only the big, super and mega keys are kept; smaller kinds are dropped.
    if (has(result, "total_win_type")) totalWinTypes = decodeBigWinType(member(result, "total_win_type"));
}
