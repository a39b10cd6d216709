/*
 * Holds the settings as one constant table with two ways in: by key, which is a plain array index,
 * and by name, which is a search from the top. The index works only while row i carries key i, so
 * the compiler checks the order and the number of rows. Defaults are kept as text, with a second
 * text where demo mode differs, and a row's type tells Settings how to parse them. Nothing changes
 * the table at run time, so lookups need no lock and the references and pointers handed out stay
 * valid.
 */
#include "config/SettingTable.h"

#include <string>

#include "ServerBuildDefaults.h"

namespace slotsrv {

namespace {

using T = SettingType;
using K = SettingKey;

// Keep in SettingKey order: the table is indexed by key (checked in settingInfo).
constexpr SettingInfo kTable[] = {
    {K::Port, "port", T::Integer, "8080", nullptr, "TCP port (0 picks a free one)"},
    {K::Bind, "bind", T::Text, "127.0.0.1", nullptr, "address to listen on"},
    {K::PortFile, "port_file", T::Text, "", nullptr, "file that receives the bound port once listening"},
    {K::Db, "db", T::Text, kDefaultDatabase, nullptr, "SQLite database file"},
    {K::DbSync, "db_sync", T::Text, "normal", nullptr,
     "SQLite sync: normal (survives a killed process) or full (also a power cut)"},
    {K::Threads, "threads", T::Integer, "32", nullptr,
     "request worker threads (a connection holds one only while a request is read and answered)"},
    {K::PublicUrl, "public_url", T::Text, "", nullptr,
     "game-server URL handed out at login (empty: http://<bind>:<port>, https with TLS)"},
    {K::AccessLog, "access_log", T::Text, "-", nullptr, "access log file; - for stderr, off for none"},
    {K::Demo, "demo", T::Flag, "true", nullptr, "demo mode: short timers, simulated tournament players"},
    {K::ApiSecret, "api_secret", T::Text, kDefaultApiSecret, nullptr,
     "API secret of the request keys (32 letters and digits)"},
    {K::TokenTtl, "token_ttl", T::Integer, "2592000", nullptr, "seconds a login token stays valid"},
    {K::StartCredits, "start_credits", T::Integer, "200000", nullptr, "coins of a new account"},
    {K::StartGems, "start_gems", T::Integer, "10", nullptr, "gems of a new account"},
    {K::StartTickets, "start_tickets", T::Integer, "0", nullptr, "tickets of a new account"},
    {K::VersionAvailable, "version_available", T::Integer, "332", nullptr, "newest app version code"},
    {K::VersionMustLast, "version_must_last", T::Integer, "300", nullptr, "oldest app version code accepted"},
    {K::UpdateUrl, "update_url", T::Text, "", nullptr, "where the app update is downloaded (empty: store)"},
    {K::ApplovinRate, "applovin_rate", T::Integer, "30", nullptr, "percent chance of the login-time ad"},
    {K::ApplovinInterval, "applovin_interval", T::Integer, "30", nullptr, "spins between interstitial ads"},
    {K::ShowTapjoy, "show_tapjoy", T::Integer, "0", nullptr, "offer-wall switch (1 = on)"},
    {K::InviteBonus, "invite_bonus", T::Integer, "10000", nullptr, "coins for an accepted invitation"},
    {K::RateFreq, "rate_freq", T::Integer, "5", nullptr, "a rating prompt every n-th check"},
    {K::RateType, "rate_type", T::Integer, "1", nullptr, "0 disables rating prompts"},
    {K::RateLimit, "rate_limit", T::Integer, "50", nullptr, "checks before the rate-the-update prompt"},
    {K::SupportNotification, "support_notification", T::Flag, "true", nullptr, "reminders are supported"},
    {K::UpdateRateVersion, "update_rate_version", T::Integer, "332", nullptr,
     "app version of the rate-the-update prompt"},
    {K::ClosedMachines, "closed_machines", T::Text, "", nullptr,
     "machine ids shown as under maintenance, comma-separated"},
    {K::BonusInterval, "bonus_interval", T::Integer, "10800", "120", "seconds between timed bonuses"},
    {K::BonusCredits, "bonus_credits", T::Integer, "5000", nullptr, "coins of a timed bonus per bonus level"},
    {K::BonusTickets, "bonus_tickets", T::Integer, "1", nullptr, "tickets of a timed bonus"},
    {K::JackpotSeed, "jackpot_seed", T::Integer, "1000000", nullptr,
     "jackpot pool after a win (house money)"},
    {K::JackpotRate, "jackpot_rate", T::Share, "0.01", nullptr,
     "share of every bet fed into the jackpot pool"},
    {K::JackpotFullBet, "jackpot_full_bet", T::Integer, "50000", nullptr,
     "total bet that wins the whole pool; smaller bets win that share of it"},
    {K::TourFastMatch, "tour_fast_match", T::Integer, "1800", "300", "seconds of a fast tournament round"},
    {K::TourFastFrozen, "tour_fast_frozen", T::Integer, "300", "30", "seconds a fast round stays frozen"},
    {K::TourRegularMatch, "tour_regular_match", T::Integer, "5400", "1200", "seconds of a regular round"},
    {K::TourRegularFrozen, "tour_regular_frozen", T::Integer, "600", "60",
     "seconds a regular round stays frozen"},
    {K::TourBots, "tour_bots", T::Integer, "0", "12", "simulated players in every tournament round"},
    {K::TourPrizeSeed, "tour_prize_seed", T::Integer, "100000", nullptr, "prize pool of a round before bets"},
    {K::TourPrizeRate, "tour_prize_rate", T::Share, "0.02", nullptr,
     "share of the round's bets added to prizes"},
    {K::StorePublicKey, "store_public_key", T::Text, "", nullptr,
     "store public key (Base64 X.509 RSA); when set, purchase signatures must verify"},
    {K::AmazonTrustReceipts, "amazon_trust_receipts", T::Flag, "true", nullptr,
     "credit Amazon receipts without an outside check (offline development)"},
    {K::Maintenance, "maintenance", T::Flag, "false", nullptr, "lobby and spins answer \"maintance\""},
    {K::MaintenanceTime, "maintenance_time", T::Integer, "3600", nullptr, "seconds of maintenance announced"},
    {K::Fault500, "fault_500", T::Share, "0", nullptr, "share of answers replaced by HTTP 500"},
    {K::FaultLate, "fault_late", T::Share, "0", nullptr, "share of answers held back by fault_late_ms"},
    {K::FaultLateMs, "fault_late_ms", T::Integer, "3000", nullptr, "delay of a late answer in milliseconds"},
    {K::FaultTruncated, "fault_truncated", T::Share, "0", nullptr,
     "share of answers cut off mid-transfer (connection closed)"},
    {K::FaultMalformed, "fault_malformed", T::Share, "0", nullptr, "share of answers whose body is not JSON"},
    {K::FaultMaintenance, "fault_maintenance", T::Share, "0", nullptr,
     "share of answers replaced by \"maintance\""},
    {K::FaultPaths, "fault_paths", T::Text, "", nullptr,
     "path prefixes that faults apply to, comma-separated (empty: all but /ping)"},
    {K::FaultSeed, "fault_seed", T::Integer, "0", nullptr, "seed of the fault draws (0: random)"},
    {K::SpinSeed, "spin_seed", T::Integer, "0", nullptr, "seed of the reel stops (0: random)"},
    {K::HeadTimeoutMs, "head_timeout_ms", T::Integer, "5000", nullptr,
     "milliseconds a client has for its whole request head (its line and headers)"},
    {K::TestSpins, "test_spins", T::Text, "", nullptr,
     "development only (needs demo): outcomes of the next spins, comma-separated: lose, win, big, five, "
     "jackpot, levelup"},
    {K::TestPlayer, "test_player", T::Text, "", nullptr,
     "development only (needs demo): guest uid or Facebook identity whose spins test_spins forces "
     "(empty: everyone's)"},
    {K::TestRoundsNow, "test_rounds_now", T::Flag, "false", nullptr,
     "development only (needs demo): tournament rounds start again when the server starts"},
    {K::TlsCert, "tls_cert", T::Text, "", nullptr,
     "PEM certificate chain; with tls_key the server speaks HTTPS only (empty: plain HTTP)"},
    {K::TlsKey, "tls_key", T::Text, "", nullptr, "PEM private key of tls_cert"},
};

// Compares each row's key with the row's position, at compile time. If the rows of Port and Bind
// were swapped, row 0 would carry key 1 and the loop would return false at once. Without this
// check settingInfo would quietly hand out the name, type and default of another setting.
constexpr bool inKeyOrder() {
    for (size_t i = 0; i < sizeof(kTable) / sizeof(kTable[0]); ++i) {
        if (size_t(kTable[i].key) != i) return false;
    }
    // The loop cannot notice rows missing at the end, since the rows before them still sit in
    // their places. Comparing the row count with Count catches that, and it relies on Count
    // staying the last enumerator.
    return sizeof(kTable) / sizeof(kTable[0]) == size_t(SettingKey::Count);
}
// Adding a setting takes an enumerator and a row at the same position in both lists. With only one
// of the two, or with the positions apart, the build stops here.
static_assert(inKeyOrder(), "one row per setting, in SettingKey order");

// Walks both names in step and reads '-' as '_' on either side, so "db-sync" on the command line
// finds "db_sync". Everything else has to match exactly, including case: "Port" is not "port".
// Both arguments must be terminated strings, not null.
bool sameName(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        const char x = *a == '-' ? '_' : *a;
        const char y = *b == '-' ? '_' : *b;
        if (x != y) return false;
    }
    // The loop stops at the end of the shorter name, so equality still needs both to have ended.
    // For "port" against "port_file" one side is at its terminator and the other at '_', which
    // gives false. Without this test "port_file" would find the row of "port", which comes earlier
    // in the table.
    return *a == *b;
}

}  // namespace

// The key is used as an index without a range check, so it has to be a real setting: Count itself
// lies one past the last row. Code that loops over the keys must stop before it.
const SettingInfo& settingInfo(SettingKey key) {
    return kTable[size_t(key)];
}

// Returns the first row that matches, so names must stay distinct even when '-' and '_' are taken
// as the same; a later duplicate could never be reached by name. The result points into the
// constant table and is not for the caller to free.
const SettingInfo* findSetting(const char* name) {
    for (const SettingInfo& info : kTable) {
        if (sameName(info.name, name)) return &info;
    }
    return nullptr;
}

}  // namespace slotsrv
