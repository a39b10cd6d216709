/*
 * Builds the server in stages and runs it on two background threads. create checks the settings,
 * then opens the store, makes the game rules and makes the HTTP side, in that order because each
 * stage borrows from the one before. start binds the port, fixes the public address, and launches
 * the listener and then the ticker, which settles due tournaments about once a second. stop ends
 * both threads, and the destructor calls it too. The mutex guards the stopping flag that the
 * ticker waits on.
 */
#include "service/ServerApp.h"

#include <cstdio>
#include <fstream>

#include <httplib.h>

#include "api/Replies.h"
#include "config/DevelopmentSettings.h"
#include "http/TlsServer.h"
#include "service/ServerParts.h"
#include "store/Schema.h"
#include "util/Crypto.h"

namespace slotsrv {

namespace {

// Writes a temporary file and renames it into place, so a process polling for the path does not
// read a half-written port. The inner block closes the stream, and so flushes it, before the
// rename. An empty path means no port file is wanted.
Status writePortFile(const std::string& path, int port) {
    if (path.empty()) return Status::success();
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << port << "\n";
        if (!out) return makeError(ErrorCode::Internal, "cannot write " + temporary);
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0)
        return makeError(ErrorCode::Internal, "cannot write " + path);
    return Status::success();
}

TlsFiles tlsFiles(const Settings& s) {
    return TlsFiles{s.text(SettingKey::TlsCert), s.text(SettingKey::TlsKey)};
}

// Runs before anything is opened or created, and the first failing check decides the error.
Status checkSettings(const Settings& s) {
    const std::string secret = s.text(SettingKey::ApiSecret);
    if (secret.size() < 16) return makeError(ErrorCode::BadRequest, "api_secret is too short");
    if (s.integer(SettingKey::Port) < 0 || s.integer(SettingKey::Port) > 65535) {
        return makeError(ErrorCode::BadRequest, "port must be 0..65535");
    }
    // A bad key would only show later, as every purchase failing: refuse to start instead.
    const std::string storeKey = s.text(SettingKey::StorePublicKey);
    if (!storeKey.empty()) {
        // Tries the key on empty input. Just an error result refuses the start; whether the
        // signature matched is ignored.
        Result<bool> probe = rsaSha1Verify(storeKey, std::string(), std::string());
        if (!probe) return makeError(ErrorCode::BadRequest, "store_public_key: " + probe.error().message);
    }
    Status development = checkDevelopmentSettings(s);
    if (!development) return development;
    // The parsed list is dropped here; the check lets makeGame take the value of the same text
    // without testing it again.
    Result<std::vector<ForcedOutcome>> outcomes = parseForcedOutcomes(s.text(SettingKey::TestSpins));
    if (!outcomes) return makeError(ErrorCode::BadRequest, "test_spins: " + outcomes.error().message);
    return Status::success();
}

// The database (migrated to the latest schema) and the access log.
Status openStore(ServerParts& p, const Settings& s) {
    Result<std::unique_ptr<Database>> db = Database::open(s.text(SettingKey::Db), s.text(SettingKey::DbSync));
    if (!db) return db.error();
    p.db = std::move(db.value());
    // Runs before the game parts are built, since they work on this database.
    Status migrated = migrate(*p.db);
    if (!migrated) return migrated;
    p.log.reset(new AccessLog(s.text(SettingKey::AccessLog)));
    if (!p.log->ok())
        return makeError(ErrorCode::Internal, "cannot open access log " + s.text(SettingKey::AccessLog));
    return Status::success();
}

// The game rules over the store; the caller's reel stops when given.
Status makeGame(ServerParts& p, const Settings& s, const Clock& clock, ReelStops* stops) {
    // Made just when the caller gave none; p.stops then points to whichever is in use, and
    // ownStops settles who frees it.
    if (!stops) p.ownStops.reset(new RandomReelStops(uint64_t(s.integer(SettingKey::SpinSeed))));
    p.stops = stops ? stops : p.ownStops.get();
    p.accounts.reset(new Accounts(*p.db, clock, s));
    p.timed.reset(new TimedBonus(*p.db, clock, s));
    p.daily.reset(new DailyBonus(*p.db, clock));
    p.purchases.reset(new Purchases(*p.db, clock, s));
    p.tournaments.reset(new Tournaments(*p.db, clock, s));
    std::vector<ForcedOutcome> outcomes = parseForcedOutcomes(s.text(SettingKey::TestSpins)).value();
    if (!outcomes.empty()) {
        p.forced.reset(new ForcedSpins(std::move(outcomes), s.text(SettingKey::TestPlayer),
                                       uint64_t(s.integer(SettingKey::SpinSeed))));
    }
    // Tournaments must have started before the spin service, which borrows them, is built.
    Status started = p.tournaments->start();
    if (!started) return started;
    // The forced spins pointer is null when no outcomes are configured.
    p.spins.reset(
        new SpinService(*p.db, clock, *p.stops, JackpotRules::from(s), *p.tournaments, p.forced.get()));
    p.key.reset(new RequestKey(s.text(SettingKey::ApiSecret)));
    return Status::success();
}

// The request handlers, their routes and the HTTP service in front of them. `gameServerUrl` is
// read at each login, so it may be set once the port is known.
Status makeHttp(ServerParts& p, const Settings& s, const Clock& clock, const std::string& gameServerUrl) {
    // The handler gets the app's own string, still empty at this point; start fills it in.
    p.accountApi.reset(new AccountApi(*p.accounts, *p.daily, *p.purchases, *p.key, s, gameServerUrl));
    p.bonusApi.reset(new BonusApi(*p.accounts, *p.timed, *p.daily, *p.key, clock));
    p.purchaseApi.reset(new PurchaseApi(*p.accounts, *p.purchases, *p.key));
    p.gameApi.reset(new GameApi(*p.accounts, *p.spins, *p.db, clock, s));
    p.matchApi.reset(new MatchApi(*p.tournaments));
    p.accountApi->addRoutes(p.router);
    p.bonusApi->addRoutes(p.router);
    p.purchaseApi->addRoutes(p.router);
    p.gameApi->addRoutes(p.router);
    p.matchApi->addRoutes(p.router);
    // Captures the clock's address, since the route outlives this call; the caller's clock must
    // outlive the router.
    p.router.add("/ping", [clock = &clock](const ApiRequest&) {
        Json::Value out(Json::objectValue);
        out["server_time"] = Json::Int64(clock->now());
        return okReply(out);
    });
    p.faults.reset(new Faults(s));
    Result<std::unique_ptr<httplib::Server>> server =
        makeServer(tlsFiles(s), int(s.integer(SettingKey::Threads)), s.integer(SettingKey::HeadTimeoutMs));
    if (!server) return server.error();
    p.http.reset(new HttpService(p.router, *p.faults, *p.log, std::move(server.value())));
    return Status::success();
}

}  // namespace

ServerApp::ServerApp(const Settings& settings, const Clock& clock)
    : settings_(settings), clock_(clock), parts_(new ServerParts) {}

Result<std::unique_ptr<ServerApp>> ServerApp::create(const Settings& settings, const Clock& clock,
                                                     ReelStops* stops) {
    Status valid = checkSettings(settings);
    if (!valid) return valid.error();
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<ServerApp> app(new ServerApp(settings, clock));
    ServerParts& parts = *app->parts_;
    // The stages get the app's own copy of the settings, not the caller's, so a part that keeps a
    // reference stays valid for the app's life.
    Status made = openStore(parts, app->settings_);
    // Each stage runs only if the one before succeeded. On failure the half-built app is destroyed
    // on return, so stop has to cope with a missing HTTP service.
    if (made) made = makeGame(parts, app->settings_, clock, stops);
    if (made) made = makeHttp(parts, app->settings_, clock, app->gameServerUrl_);
    if (!made) return made.error();
    return app;
}

ServerApp::~ServerApp() {
    // Destroying a thread that is still joinable would terminate the process.
    stop();
}

Database& ServerApp::database() {
    return *parts_->db;
}

Tournaments& ServerApp::tournaments() {
    return *parts_->tournaments;
}

Result<int> ServerApp::start() {
    const std::string bind = settings_.text(SettingKey::Bind);
    Result<int> port = parts_->http->bind(bind, int(settings_.integer(SettingKey::Port)));
    if (!port) return port;
    // Keeps the port that bind reports, which is the one the address and the port file use.
    port_ = port.value();
    const std::string publicUrl = settings_.text(SettingKey::PublicUrl);
    const char* scheme = tlsFiles(settings_).enabled() ? "https://" : "http://";
    // Set before the listener thread exists, because handlers read the string without a lock. A
    // configured public address wins over the one made from scheme, bind address and port.
    gameServerUrl_ = publicUrl.empty() ? scheme + bind + ":" + std::to_string(port_) : publicUrl;
    while (gameServerUrl_.size() > 1 && gameServerUrl_.back() == '/') gameServerUrl_.pop_back();
    listener_ = std::thread([this] { parts_->http->serve(); });
    // On failure the listener is left to stop, which joins it.
    if (!parts_->http->waitUntilServing())
        return makeError(ErrorCode::Internal, "the HTTP service did not start");
    ticker_ = std::thread([this] { tick(); });
    // Written last, so whoever waits for the file finds a server that already answers.
    Status written = writePortFile(settings_.text(SettingKey::PortFile), port_);
    if (!written) return written.error();
    return port_;
}

void ServerApp::tick() {
    std::unique_lock<std::mutex> lock(mutex_);
    // The wait returns false after a second without a stop request, which leads to one settling
    // pass; it returns true, ending the loop, as soon as stopping_ is seen.
    while (!wake_.wait_for(lock, std::chrono::seconds(1), [this] { return stopping_; })) {
        // Released while settling, so stop can set its flag without waiting for the database work.
        // The wait needs it held again.
        lock.unlock();
        Status settled = parts_->tournaments->settleDue();
        // A failure is only logged, and the next pass tries again.
        if (!settled)
            std::fprintf(stderr, "slots-server: settling tournaments failed: %s\n",
                         settled.error().message.c_str());
        lock.lock();
    }
}

void ServerApp::stop() {
    {
        // Setting the flag under the mutex keeps the ticker from checking it, missing the change
        // and then sleeping through the notification.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Ends serve, without which joining the listener would block. The pointer is null if create
    // failed before the HTTP stage.
    if (parts_->http) parts_->http->stop();
    // The joinable tests make a second call harmless and cover an app that was not started.
    if (listener_.joinable()) listener_.join();
    if (ticker_.joinable()) ticker_.join();
}

}  // namespace slotsrv
