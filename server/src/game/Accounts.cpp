/*
 * Logs players in, creating them on first sight, and turns tokens into player ids. Only a token's
 * SHA-256 digest is passed to the database and to sessions_, which share it as their key; the
 * token itself goes back to the caller. A login stores the session and then remembers it in
 * memory, so later authenticate calls can be answered without the database. Failures come back as
 * Result errors.
 */
#include "game/Accounts.h"

#include <cstdlib>

#include "game/FacebookIdentity.h"
#include "util/Crypto.h"

namespace slotsrv {

bool parsePlayerId(const std::string& text, int64_t& id) {
    // Eighteen digits always fit in an int64_t, so the conversion cannot overflow. Leading zeros
    // are accepted, so "007" is 7, while "0" is refused at the end.
    if (text.empty() || text.size() > 18) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    id = std::strtoll(text.c_str(), nullptr, 10);
    return id > 0;
}

Accounts::Accounts(Database& db, const Clock& clock, const Settings& settings)
    : db_(db), clock_(clock), settings_(settings) {}

Result<Login> Accounts::loginGuest(const std::string& deviceUid) {
    if (deviceUid.empty() || deviceUid.size() > 200) return makeError(ErrorCode::BadRequest, "bad device id");
    return login("guest", deviceUid, "");
}

Result<Login> Accounts::loginFacebook(const std::string& accessToken) {
    Result<FacebookIdentity> fb = facebookIdentity(accessToken);
    if (!fb) return fb.error();
    return login("facebook", fb->identity, fb->name);
}

Result<Login> Accounts::login(const std::string& kind, const std::string& identity, const std::string& name) {
    // Drawn before the database is touched, so a missing random source creates no player.
    const std::string token = randomHex(24);
    if (token.empty()) return makeError(ErrorCode::Internal, "no random source for tokens");
    const int64_t now = clock_.now();
    const int64_t expiresAt = now + settings_.integer(SettingKey::TokenTtl);
    Login out;
    out.token = token;
    Status status = db_.write([&](Sql& sql) -> Status {
        Result<std::optional<PlayerRecord>> found = findPlayerByIdentity(sql, kind, identity);
        if (!found) return found.error();
        if (found.value()) {
            // A known player keeps the stored name and balances; the name passed in serves new
            // players only.
            out.player = *found.value();
        } else {
            PlayerRecord p;
            p.kind = kind;
            p.identity = identity;
            p.credits = settings_.integer(SettingKey::StartCredits);
            p.gems = settings_.integer(SettingKey::StartGems);
            p.tickets = settings_.integer(SettingKey::StartTickets);
            p.createdAt = now;
            p.nextBonusAt = now;
            Result<int64_t> id = insertPlayer(sql, p);
            if (!id) return id.error();
            p.id = id.value();
            // The default name contains the id, which exists only after the insert, so the row is
            // saved a second time: id 42 becomes "Guest 42".
            p.name = name.empty() ? "Guest " + std::to_string(p.id) : name;
            Status named = savePlayer(sql, p);
            if (!named) return named;
            out.player = p;
            out.created = true;
        }
        Status cleaned = deleteExpiredSessions(sql, out.player.id, now);
        if (!cleaned) return cleaned;
        return insertSession(sql, sha256Hex(token), out.player.id, expiresAt);
    });
    if (!status) return status.error();
    // Done only after the write succeeded; earlier, memory could accept a token whose session was
    // never stored.
    sessions_.remember(sha256Hex(token), out.player.id, expiresAt);
    return out;
}

Result<int64_t> Accounts::authenticate(const std::string& token) {
    // The length limit is checked first, so an oversized token is not even hashed.
    if (token.empty() || token.size() > 128) return makeError(ErrorCode::InvalidToken, "invalid token");
    const std::string digest = sha256Hex(token);
    const int64_t now = clock_.now();
    if (std::optional<int64_t> cached = sessions_.find(digest, now)) return *cached;
    std::optional<SessionRecord> session;
    Status status = db_.read([&](Sql& sql) -> Status {
        Result<std::optional<SessionRecord>> found = liveSession(sql, digest, now);
        if (!found) return found.error();
        session = found.value();
        return Status::success();
    });
    if (!status) return status.error();
    // A failed read has already returned its own error, so this answers only a token without a
    // live session.
    if (!session) return makeError(ErrorCode::InvalidToken, "invalid token");
    // Remembers the stored expiry and not a fresh one, so using a token does not prolong it.
    sessions_.remember(digest, session->playerId, session->expiresAt);
    return session->playerId;
}

Result<int64_t> Accounts::authenticateAs(const std::string& token, const std::string& playerId) {
    Result<int64_t> owner = authenticate(token);
    if (!owner) return owner;
    int64_t named = 0;
    // The ids are compared as numbers, so "007" names player 7. Malformed text gets the same
    // answer as another player's id.
    if (!parsePlayerId(playerId, named) || named != owner.value()) {
        return makeError(ErrorCode::InvalidToken, "token does not belong to this player");
    }
    return owner;
}

Result<PlayerRecord> Accounts::player(int64_t id) {
    PlayerRecord found;
    Status status = db_.read([&](Sql& sql) -> Status {
        // The callback can return only a Status, so the row leaves through the captured variable.
        Result<PlayerRecord> row = requirePlayer(sql, id);
        if (!row) return row.error();
        found = row.value();
        return Status::success();
    });
    if (!status) return status.error();
    return found;
}

Result<PlayerRecord> Accounts::playerByText(const std::string& playerId) {
    int64_t id = 0;
    // Malformed text is reported as an unknown player without a database read.
    if (!parsePlayerId(playerId, id)) return makeError(ErrorCode::UnknownPlayer, "unknown player");
    return player(id);
}

}  // namespace slotsrv
