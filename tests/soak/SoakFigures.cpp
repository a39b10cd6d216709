/*
 * Adds up the players' counts and prints the whole run as a text report. Each player's figures are
 * folded into one total with +=, and the stream operator then sets that total beside the server's
 * own figures. The sides are printed separately and never reconciled here, so a difference between
 * spins sent and spins recorded shows up as two numbers.
 */
#include "SoakFigures.h"

#include <iomanip>

namespace soak {

// Works field by field: a count added to PlayerFigures must be added here too, or the total
// silently leaves it out.
PlayerFigures& PlayerFigures::operator+=(const PlayerFigures& other) {
    sessions += other.sessions;
    logins += other.logins;
    emptyLobbies += other.emptyLobbies;
    spinsSent += other.spinsSent;
    spinsSettled += other.spinsSettled;
    autoSpinRounds += other.autoSpinRounds;
    pages += other.pages;
    bonusCollections += other.bonusCollections;
    dailyBonuses += other.dailyBonuses;
    purchasesStarted += other.purchasesStarted;
    purchasesVerified += other.purchasesVerified;
    purchasesCancelled += other.purchasesCancelled;
    connectionErrors += other.connectionErrors;
    dialogsCleared += other.dialogsCleared;
    tournamentPolls += other.tournamentPolls;
    lostSync += other.lostSync;
    // A machine new to the total starts at 0, so {A: 2} plus {A: 3, B: 1} gives {A: 5, B: 1}.
    for (const auto& [machine, spins] : other.spinsByMachine) spinsByMachine[machine] += spins;
    return *this;
}

std::ostream& operator<<(std::ostream& out, const SoakFigures& f) {
    const PlayerFigures& p = f.players;
    const ServerFigures& s = f.server;
    // One decimal for the wall time, so 12.34 prints as 12.3; the other figures are integers and
    // unaffected.
    out << "soak: " << std::fixed << std::setprecision(1) << f.wallSeconds << " s wall time\n";
    out << "  server: " << s.spins << " spins recorded (";
    for (const auto& [endpoint, spins] : s.spinsByEndpoint) out << endpoint << " " << spins << " ";
    out << "), " << s.orders << " purchases credited, " << s.bonusesCollected << " timed bonuses paid, "
        << s.tournamentPolls << " standings answered, " << s.tournamentRounds << " tournament rounds played, "
        << s.tournamentPrizes << " places paid, " << s.restarts << " restarts\n";
    out << "  faults injected:";
    for (const auto& [kind, count] : s.faults) out << " " << kind << " " << count;
    out << "\n  clients: " << p.sessions << " hosts, " << p.logins << " lobbies reached (" << p.emptyLobbies
        << " empty), " << p.spinsSent << " spins sent, " << p.spinsSettled << " settled, " << p.autoSpinRounds
        << " auto-spin rounds, " << p.pages << " pages, " << p.bonusCollections << " bonus collections, "
        << p.dailyBonuses << " daily bonuses, " << p.purchasesStarted << " purchases started ("
        << p.purchasesVerified << " verified, " << p.purchasesCancelled << " cancelled), "
        << p.connectionErrors << " connection errors, " << p.dialogsCleared << " other dialogs closed, "
        << p.tournamentPolls << " standings polls, " << p.lostSync << " rounds out of step\n";
    out << "  spins by machine:";
    // Maps iterate in key order, so machines come in the same order in each report.
    for (const auto& [machine, spins] : p.spinsByMachine) out << " " << machine << " " << spins;
    out << "\n";
    return out;
}

}  // namespace soak
