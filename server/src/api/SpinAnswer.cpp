/*
 * Builds the JSON text of one spin's answer, appending to a single JsonOut in the order the text
 * is to have. spinAnswer opens the envelope and has spinData fill the one entry of "data";
 * spinData marks the winning cells first, then writes the winning lines and the reel-by-row
 * matrices. Most amounts are copied from the outcome, while line wins, the total and the win
 * classes are worked out here. A begin call needs its end at the same nesting depth.
 */
#include "api/SpinAnswer.h"

#include <algorithm>
#include <cstdint>

#include "math/WinClass.h"
#include "util/JsonOut.h"

namespace slotsrv {

namespace {

// Reels left to right, each listing its rows top to bottom.
template <class CellValue>
void cellMatrix(JsonOut& out, const char* name, const Matrix& m, CellValue value) {
    out.key(name).beginArray();
    for (int reel = 0; reel < kReels; ++reel) {
        out.beginArray();
        // The cast turns the bool results of the wild, choose and jackpot tests into 0 or 1, so
        // those matrices hold integers like the symbol matrix.
        for (int row = 0; row < m.rows; ++row) out.value(int(value(reel, row)));
        out.endArray();
    }
    out.endArray();
}

// Cells that take part in a win: the paying run of every winning line, and every scatter when
// the scatters pay.
void markChosen(const MachineSheet& sheet, const SpinOutcome& o, bool chosen[kReels][kMaxRows]) {
    for (const LineWin& win : o.evaluation.lines) {
        const std::array<int, kReels>& line = sheet.lines[size_t(win.lineIndex - 1)];
        // A run starts at the leftmost reel: a count of 3 marks reels 0, 1 and 2 at the rows this
        // line gives for them.
        for (int reel = 0; reel < win.count; ++reel) chosen[reel][line[size_t(reel)]] = true;
    }
    if (o.evaluation.scatterMultiple <= 0) return;
    for (int reel = 0; reel < kReels; ++reel) {
        // The "or" keeps cells that a winning line has already marked.
        for (int row = 0; row < o.matrix.rows; ++row)
            chosen[reel][row] = chosen[reel][row] || o.matrix.cell[reel][row] == kScatter;
    }
}

void combinations(JsonOut& out, const MachineSheet& sheet, const SpinOutcome& o, int64_t bet) {
    out.key("combinations").beginArray();
    for (const LineWin& win : o.evaluation.lines) {
        const std::array<int, kReels>& line = sheet.lines[size_t(win.lineIndex - 1)];
        out.beginObject();
        // A multiple of 20 at a bet of 50 is written as 1000.
        out.key("win").value(win.multiple * bet);
        out.key("element").value(win.symbol);
        out.key("lineIndex").value(win.lineIndex);
        out.key("winLine").beginArray();
        for (int reel = 0; reel < kReels; ++reel) out.value(line[size_t(reel)]);
        out.endArray();
        // One number per reel, 1 inside the paying run: a count of 3 gives three ones, then zeros.
        out.key("lineChoose").beginArray();
        for (int reel = 0; reel < kReels; ++reel) out.value(reel < win.count ? 1 : 0);
        out.endArray();
        out.endObject();
    }
    out.endArray();
}

void winClasses(JsonOut& out, const char* name, const std::vector<WinClass>& small,
                const std::vector<WinClass>& big) {
    out.key(name).beginObject();
    for (const WinClass& c : small) out.key(c.name).value(c.multiple);
    for (const WinClass& c : big) out.key(c.name).value(c.multiple);
    out.endObject();
}

void spinData(JsonOut& out, const MachineSheet& sheet, const SpinOrder& order, const SpinOutcome& o) {
    const Matrix& m = o.matrix;
    // Must start all false, because markChosen only ever sets cells to true.
    bool chosen[kReels][kMaxRows] = {};
    markChosen(sheet, o, chosen);
    out.beginObject();
    combinations(out, sheet, o, order.bet);
    out.key("win").value(o.win);
    // The game reads "total_win" as a 32-bit number; a pool grown past that must not break the answer.
    out.key("total_win").value(std::min<int64_t>(o.win + o.jackpotWin, INT32_MAX));
    cellMatrix(out, "matrix", m, [&](int reel, int row) { return m.cell[reel][row]; });
    cellMatrix(out, "wild_matrix", m, [&](int reel, int row) { return m.cell[reel][row] == kWild; });
    cellMatrix(out, "choose", m, [&](int reel, int row) { return chosen[reel][row]; });
    cellMatrix(out, "jckpot_mx", m, [&](int reel, int row) { return m.cell[reel][row] == kJackpotSymbol; });
    out.key("win_jackpot").value(o.evaluation.jackpot);
    // Written without the 32-bit cap: a jackpot of 3000000000 stands here in full while
    // "total_win" shows 2147483647.
    out.key("jackpot_win").value(o.jackpotWin);
    out.endObject();
}

}  // namespace

std::string spinAnswer(const MachineSheet& sheet, const SpinOrder& order, const SpinOutcome& o) {
    JsonOut out;
    out.beginObject().key("result").beginObject();
    out.key("data").beginArray();
    spinData(out, sheet, order, o);
    out.endArray();
    out.key("account").beginObject();
    out.key("credits").value(o.credits);
    out.key("is_level_up").value(o.level.leveledUp);
    out.key("level_up_bonus").value(o.level.bonus);
    out.key("level").value(o.level.level);
    out.key("exp").value(o.level.experience);
    out.key("level_up_xp").value(o.levelMaxXp);
    out.endObject();
    out.key("bet").value(order.bet);
    out.key("jackpot").beginObject().key("jackpot_pool").value(o.pool).endObject();
    winClasses(out, "win_type", smallWinClasses(o.win, o.stake), bigWinClasses(o.win, o.stake));
    // Adds the jackpot to the win before classing it, and passes no small classes, so only big
    // ones can appear.
    winClasses(out, "total_win_type", {}, bigWinClasses(o.win + o.jackpotWin, o.stake));
    out.endObject();
    out.key("status").value("ok");
    out.endObject();
    return out.text();
}

}  // namespace slotsrv
