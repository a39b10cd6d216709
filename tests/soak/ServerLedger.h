// The server's database, read-only: what really happened, whatever the clients saw.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace soak {

class ServerLedger {
  public:
    explicit ServerLedger(std::string path) : path_(std::move(path)) {}

    // Spins recorded, by player id.
    std::map<int64_t, int64_t> spinsByPlayer() const;
    std::map<std::string, int64_t> spinsByEndpoint() const;
    std::optional<int64_t> credits(int64_t playerId) const;
    // The player of a guest device (its uid as the game sends it) or of a Facebook identity.
    std::optional<int64_t> playerOf(const std::string& kind, const std::string& identity) const;
    int64_t orders() const;
    int64_t tournamentPrizes() const;
    int64_t tournamentRounds() const;
    // The SHA-256 digests (hex) of every login token issued and not yet expired.
    std::set<std::string> sessionDigests() const;

  private:
    // Rows of a query whose columns are (text, integer); nothing when the database cannot be read.
    std::map<std::string, int64_t> pairs(const std::string& sql) const;
    std::optional<int64_t> single(const std::string& sql, const std::string& parameter = "") const;

    std::string path_;
};

}  // namespace soak
