/*
 * Reads a host's log line by line and adds what it recognises to the figures passed in, without
 * resetting them. The tests form one chain, so a line counts for the first branch it matches. The
 * only state between lines is the machine last shown, which later spin requests are charged to.
 */
#include "SessionCount.h"

#include <sstream>

namespace soak {

namespace {

bool has(const std::string& line, const char* text) {
    return line.find(text) != std::string::npos;
}

}  // namespace

void countSession(const std::string& output, PlayerFigures& f) {
    std::istringstream lines(output);
    std::string machine = "(none)";
    for (std::string line; std::getline(lines, line);) {
        // The name is the text before " on show"; spins sent before any such line go under
        // "(none)".
        if (const size_t shown = line.find(" on show"); shown != std::string::npos && shown > 0) {
            machine = line.substr(0, shown);
        } else if (has(line, "spin?bet=")) {
            ++f.spinsSent;
            ++f.spinsByMachine[machine];
        } else if (has(line, "onSlotsMachineStoped")) {
            ++f.spinsSettled;
        } else if (has(line, "m_pageCount:")) {
            // A prefix test: "m_pageCount: 2" was taken above, and "pageCount: " counts only at
            // the line's start.
            ++f.pages;
        } else if (line.rfind("pageCount: ", 0) == 0) {
            ++f.logins;
            if (has(line, "pageCount: 0")) ++f.emptyLobbies;
        } else if (has(line, "autoSpinAction")) {
            ++f.autoSpinRounds;
        } else if (has(line, "/player/collectbonus?")) {
            ++f.bonusCollections;
        } else if (has(line, "m_collectDailyBonusAPI successful")) {
            ++f.dailyBonuses;
        } else if (has(line, "host: store: purchase of") && has(line, " started")) {
            ++f.purchasesStarted;
        } else if (has(line, "host: store: purchase verified")) {
            ++f.purchasesVerified;
        } else if (has(line, "host: store: purchase of") && has(line, " cancelled")) {
            ++f.purchasesCancelled;
        } else if (has(line, "BasicSlotsScene::showConnectionErrorDialog")) {
            ++f.connectionErrors;
        } else if (has(line, "getRankInfo?")) {
            ++f.tournamentPolls;
        }
    }
}

}  // namespace soak
