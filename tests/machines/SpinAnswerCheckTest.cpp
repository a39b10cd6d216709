// The shape check a machine runs on every decoded answer before a reel is told to stop.
#include <gtest/gtest.h>

#include <functional>

#include "slots/SpinAnswerCheck.h"

namespace {

// The symbol ids handed to the check as known. The bad values used in the table, 12, 0 and -3, are
// picked because they fall outside this set.
const std::set<int> kSymbols = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

// The outer index is the reel and the inner one the row, so filled(5, 3, 4) gives five reels of
// three cells each, and matrix[4][2] is the last row of the last reel.
SpinData::Matrix filled(int reels, int rows, int value) {
    return SpinData::Matrix(static_cast<size_t>(reels), std::vector<int>(static_cast<size_t>(rows), value));
}

// A well-formed 3-row spin with one winning line over the middle row.
SpinData goodSpin(int rows = 3) {
    SpinData spin;
    spin.matrix = filled(5, rows, 4);
    spin.choose = filled(5, rows, 0);
    spin.jackpotMatrix = filled(5, rows, 0);
    Combination line;
    // One row index per reel, valid from 0 to rows - 1. Row 1 exists on both 3-row and 4-row
    // machines, so the same line serves either height.
    line.winLine = {1, 1, 1, 1, 1};
    line.lineChoose = {1, 1, 1, 0, 0};
    line.win = 50;
    line.lineIndex = 2;
    spin.combinations.push_back(line);
    return spin;
}

// Each case starts from a well-formed answer and edits it, so a rejection can be traced to that
// edit. The edit gets the whole list, which lets a case drop or add spins as well as damage one.
struct Case {
    const char* name;
    int rows;
    std::function<void(std::vector<SpinData>&)> spoil;
    bool accepted;
};

class SpinAnswerCheck : public ::testing::TestWithParam<Case> {};

TEST_P(SpinAnswerCheck, AcceptsOnlyWhatTheMachineCanShow) {
    const Case& c = GetParam();
    std::vector<SpinData> spins{goodSpin(c.rows)};
    c.spoil(spins);
    // An empty string means the answer is accepted. Only emptiness is compared, so the wording of
    // a fault may change freely; it is printed when a case fails.
    const std::string fault = checkSpinAnswer(spins, c.rows, kSymbols);
    EXPECT_EQ(fault.empty(), c.accepted) << fault;
}

const Case kCases[] = {
    {"well_formed_3_rows", 3, [](std::vector<SpinData>&) {}, true},
    {"well_formed_4_rows", 4, [](std::vector<SpinData>&) {}, true},
    {"no_winning_lines", 3, [](std::vector<SpinData>& s) { s[0].combinations.clear(); }, true},
    {"two_spins_both_good", 3, [](std::vector<SpinData>& s) { s.push_back(s[0]); }, true},
    {"empty_list", 3, [](std::vector<SpinData>& s) { s.clear(); }, false},
    {"four_reels", 3, [](std::vector<SpinData>& s) { s[0].matrix.pop_back(); }, false},
    {"six_reels", 3,
     [](std::vector<SpinData>& s) {
         // The extra reel has the right height and known symbols, so the reel count is the only
         // thing wrong.
         s[0].matrix.push_back({1, 2, 3});
     },
     false},
    {"short_reel", 3, [](std::vector<SpinData>& s) { s[0].matrix[2].pop_back(); }, false},
    {"four_rows_on_a_3_row_machine", 3, [](std::vector<SpinData>& s) { s[0].matrix = filled(5, 4, 1); },
     false},
    {"empty_matrix", 3, [](std::vector<SpinData>& s) { s[0].matrix.clear(); }, false},
    {"unknown_symbol", 3, [](std::vector<SpinData>& s) { s[0].matrix[4][2] = 12; }, false},
    {"symbol_zero", 3, [](std::vector<SpinData>& s) { s[0].matrix[0][0] = 0; }, false},
    {"negative_symbol", 3, [](std::vector<SpinData>& s) { s[0].matrix[1][1] = -3; }, false},
    {"jackpot_matrix_missing", 3, [](std::vector<SpinData>& s) { s[0].jackpotMatrix.clear(); }, false},
    {"jackpot_matrix_short_reel", 3, [](std::vector<SpinData>& s) { s[0].jackpotMatrix[3].pop_back(); },
     false},
    {"choose_missing", 3, [](std::vector<SpinData>& s) { s[0].choose.clear(); }, false},
    {"choose_long_reel", 3, [](std::vector<SpinData>& s) { s[0].choose[0].push_back(0); }, false},
    {"line_row_past_the_bottom", 3, [](std::vector<SpinData>& s) { s[0].combinations[0].winLine[3] = 3; },
     false},
    {"line_row_negative", 3, [](std::vector<SpinData>& s) { s[0].combinations[0].winLine[0] = -1; }, false},
    {"line_row_3_on_4_rows", 4,
     [](std::vector<SpinData>& s) {
         // Row 3 is the last row of a 4-row machine. The same index is refused on 3 rows in the
         // case "line_row_past_the_bottom", so the limit has to follow the row count passed in.
         s[0].combinations[0].winLine = {3, 3, 3, 3, 3};
     },
     true},
    {"line_four_long", 3, [](std::vector<SpinData>& s) { s[0].combinations[0].winLine.pop_back(); }, false},
    {"line_choose_six_long", 3,
     [](std::vector<SpinData>& s) { s[0].combinations[0].lineChoose.push_back(1); }, false},
    {"line_choose_empty", 3, [](std::vector<SpinData>& s) { s[0].combinations[0].lineChoose.clear(); },
     false},
    {"second_spin_malformed", 3,
     [](std::vector<SpinData>& s) {
         // The copy is made while the first spin is still good, so the fault sits in the second
         // one alone and a check that stopped after the first would miss it.
         s.push_back(s[0]);
         s[1].matrix[0].clear();
     },
     false},
};

INSTANTIATE_TEST_SUITE_P(Answers, SpinAnswerCheck, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             // The name becomes part of the test's name, so it must be unique in
                             // the table and hold only letters, digits and underscores.
                             return std::string(param.param.name);
                         });

}  // namespace
