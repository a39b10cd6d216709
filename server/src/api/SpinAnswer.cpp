#include "api/SpinAnswer.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>

#include "math/WinClass.h"

namespace slotsrv {

namespace {

// Reels left to right, each listing its rows top to bottom.
Json::Value cellMatrix(const Matrix& m, const std::function<int(int reel, int row)>& value) {
    Json::Value reels(Json::arrayValue);
    for (int reel = 0; reel < kReels; ++reel) {
        Json::Value rows(Json::arrayValue);
        for (int row = 0; row < m.rows; ++row) rows.append(value(reel, row));
        reels.append(std::move(rows));
    }
    return reels;
}

Json::Value combinations(const MachineSheet& sheet, const SpinOutcome& o, int64_t bet,
                         bool chosen[kReels][kMaxRows]) {
    Json::Value list(Json::arrayValue);
    for (const LineWin& win : o.evaluation.lines) {
        const std::array<int, kReels>& line = sheet.lines[size_t(win.lineIndex - 1)];
        Json::Value c(Json::objectValue);
        c["win"] = Json::Int64(win.multiple * bet);
        c["element"] = win.symbol;
        c["lineIndex"] = win.lineIndex;
        for (int reel = 0; reel < kReels; ++reel) {
            c["winLine"].append(line[size_t(reel)]);
            c["lineChoose"].append(reel < win.count ? 1 : 0);
            if (reel < win.count) chosen[reel][line[size_t(reel)]] = true;
        }
        list.append(std::move(c));
    }
    return list;
}

Json::Value winClasses(const std::vector<WinClass>& small, const std::vector<WinClass>& big) {
    Json::Value out(Json::objectValue);
    for (const WinClass& c : small) out[c.name] = c.multiple;
    for (const WinClass& c : big) out[c.name] = c.multiple;
    return out;
}

}  // namespace

Json::Value spinAnswer(const MachineSheet& sheet, const SpinOrder& order, const SpinOutcome& o) {
    const Matrix& m = o.matrix;
    bool chosen[kReels][kMaxRows] = {};
    Json::Value data(Json::objectValue);
    data["combinations"] = combinations(sheet, o, order.bet, chosen);
    if (o.evaluation.scatterMultiple > 0) {
        for (int reel = 0; reel < kReels; ++reel) {
            for (int row = 0; row < m.rows; ++row)
                chosen[reel][row] = chosen[reel][row] || m.cell[reel][row] == kScatter;
        }
    }
    data["win"] = Json::Int64(o.win);
    // The game reads "total_win" as a 32-bit number; a pool grown past that must not break the answer.
    data["total_win"] = Json::Int64(std::min<int64_t>(o.win + o.jackpotWin, INT32_MAX));
    data["matrix"] = cellMatrix(m, [&](int reel, int row) { return m.cell[reel][row]; });
    data["wild_matrix"] =
        cellMatrix(m, [&](int reel, int row) { return m.cell[reel][row] == kWild ? 1 : 0; });
    data["choose"] = cellMatrix(m, [&](int reel, int row) { return chosen[reel][row] ? 1 : 0; });
    data["jckpot_mx"] =
        cellMatrix(m, [&](int reel, int row) { return m.cell[reel][row] == kJackpotSymbol ? 1 : 0; });
    data["win_jackpot"] = o.evaluation.jackpot;
    data["jackpot_win"] = Json::Int64(o.jackpotWin);

    Json::Value result(Json::objectValue);
    result["data"].append(std::move(data));
    Json::Value& account = result["account"];
    account["credits"] = Json::Int64(o.credits);
    account["is_level_up"] = o.level.leveledUp;
    account["level_up_bonus"] = Json::Int64(o.level.bonus);
    account["level"] = Json::Int64(o.level.level);
    account["exp"] = Json::Int64(o.level.experience);
    account["level_up_xp"] = Json::Int64(o.levelMaxXp);
    result["bet"] = Json::Int64(order.bet);
    result["jackpot"]["jackpot_pool"] = Json::Int64(o.pool);
    result["win_type"] = winClasses(smallWinClasses(o.win, o.stake), bigWinClasses(o.win, o.stake));
    result["total_win_type"] = winClasses({}, bigWinClasses(o.win + o.jackpotWin, o.stake));

    Json::Value out(Json::objectValue);
    out["result"] = std::move(result);
    return out;
}

}  // namespace slotsrv
