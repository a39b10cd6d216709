/*
 * Serves the lobby configuration, the jackpot pool and the spins of the two machine types. Lobby
 * and spin requests test maintenance mode first, then the token, and only then do their work; the
 * jackpot request goes straight to the token. A spin request is parsed into a SpinOrder, played by
 * the spin service and written out as text by spinAnswer, whereas the other answers are built here
 * as JSON.
 */
#include "api/GameApi.h"

#include <cstdlib>
#include <set>

#include "api/Replies.h"
#include "api/SpinAnswer.h"
#include "game/Catalog.h"
#include "util/CommaList.h"

namespace slotsrv {

namespace {

// The isdefault key is left out altogether for first-purchase products, so its absence differs
// from a value of 0.
Json::Value productJson(const Product& p) {
    Json::Value out(Json::objectValue);
    out["id"] = p.id;
    out["coin"] = Json::Int64(p.coin);
    out["bonus"] = Json::Int64(p.bonus);
    out["gem"] = Json::Int64(p.gem);
    out["ticket"] = Json::Int64(p.ticket);
    out["cost"] = p.cost;
    out["price"] = p.price;
    if (!p.firstPurchase) out["isdefault"] = p.isDefault ? 1 : 0;
    return out;
}

// Repeated ids merge in the set: "3,5,3" gives {3, 5}. An item that does not begin with a number
// becomes 0.
std::set<int> idList(const std::string& text) {
    std::set<int> ids;
    for (const std::string& item : commaItems(text)) ids.insert(std::atoi(item.c_str()));
    return ids;
}

// Accepts one to nine decimal digits, so the largest value is 999999999 and the conversion cannot
// overflow. Empty text, signs and spaces are refused, as in "-1" or "+5", and out is then left
// unchanged. Zero passes, since this checks the form and not the range.
bool parseCount(const std::string& text, int64_t& out) {
    if (text.empty() || text.size() > 9) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    out = std::atoll(text.c_str());
    return true;
}

}  // namespace

// The jackpot rules are derived once, here, while the other settings used below are read again at
// each request.
GameApi::GameApi(Accounts& accounts, SpinService& spins, Database& db, const Clock& clock,
                 const Settings& settings)
    : accounts_(accounts),
      spins_(spins),
      db_(db),
      clock_(clock),
      settings_(settings),
      jackpotRules_(JackpotRules::from(settings)) {}

void GameApi::addRoutes(Router& router) {
    router.add("/app/lobbyConfigure.reskin", [this](const ApiRequest& r) { return lobbyConfigure(r); });
    router.add("/app/GetJackpot.jackpot", [this](const ApiRequest& r) { return jackpot(r); });
    // Each lambda captures its sheet pointer by value, because the loop variable is gone by the
    // time a request arrives. The sheets themselves must outlive the routes.
    for (const MachineSheet* sheet : {&machineTypeA(), &machineTypeB()}) {
        router.add("/app/" + sheet->name + ".spin",
                   [this, sheet](const ApiRequest& r) { return spin(*sheet, r); });
    }
}

Reply GameApi::lobbyConfigure(const ApiRequest& request) {
    // Tested before the token, so a client whose login is no longer valid still gets the
    // maintenance answer.
    if (settings_.flag(SettingKey::Maintenance))
        return maintenanceReply(settings_.integer(SettingKey::MaintenanceTime));
    Result<int64_t> player = accounts_.authenticate(request.param("token"));
    if (!player) return errorReply(player.error());
    Json::Value out(Json::objectValue);
    out["server_time"] = Json::Int64(clock_.now());
    out["support_notification"] = settings_.flag(SettingKey::SupportNotification);
    out["update_rate_version"] = Json::Int64(settings_.integer(SettingKey::UpdateRateVersion));
    Json::Value& pays = out["pays"];
    // Both lists start as empty arrays, so a list without products is sent as [] and not left out.
    pays["first_list"] = Json::Value(Json::arrayValue);
    pays["coins_list"] = Json::Value(Json::arrayValue);
    for (const Product& p : products())
        pays[p.firstPurchase ? "first_list" : "coins_list"].append(productJson(p));
    out["zutQuickMatch"] = true;
    out["zutQuickNotification"] = true;
    const std::set<int> closed = idList(settings_.text(SettingKey::ClosedMachines));
    out["games"] = Json::Value(Json::arrayValue);
    for (const MachineEntry& m : machines()) {
        Json::Value game(Json::objectValue);
        game["id"] = m.id;
        game["name"] = m.name;
        game["display_name"] = m.displayName;
        // A closed machine stays in the list and is only flagged, so the client still receives its
        // id and names.
        game["maintenance"] = closed.count(m.id) != 0;
        out["games"].append(game);
    }
    return okReply(out);
}

Reply GameApi::jackpot(const ApiRequest& request) {
    Result<int64_t> player = accounts_.authenticateAs(request.param("token"), request.param("uid"));
    if (!player) return errorReply(player.error());
    int64_t pool = 0;
    // The callback can return only a Status, so the pool value leaves through the captured
    // variable. It is used only after the status has been checked.
    Status status = db_.write([&](Sql& sql) -> Status {
        Result<int64_t> stored = readJackpotPool(sql, jackpotRules_);
        if (!stored) return stored.error();
        pool = stored.value();
        return Status::success();
    });
    if (!status) return errorReply(status.error());
    Json::Value out(Json::objectValue);
    out["jpCount"] = Json::Int64(pool);
    return okReply(out);
}

Reply GameApi::spin(const MachineSheet& sheet, const ApiRequest& request) {
    if (settings_.flag(SettingKey::Maintenance))
        return maintenanceReply(settings_.integer(SettingKey::MaintenanceTime));
    Result<int64_t> player = accounts_.authenticateAs(request.param("token"), request.param("uid"));
    if (!player) return errorReply(player.error());
    SpinOrder order;
    order.playerId = player.value();
    order.sheet = &sheet;
    // Both numbers must parse before the spin service is called, so a malformed request ends as
    // BadBet without a spin.
    if (!parseCount(request.param("bet"), order.bet) ||
        !parseCount(request.param("lineCount"), order.lines)) {
        return errorReply(makeError(ErrorCode::BadBet, "bet and lineCount must be whole numbers"));
    }
    Result<SpinOutcome> outcome = spins_.spin(order);
    if (!outcome) return errorReply(outcome.error());
    // The text goes out as it is, so spinAnswer has to write the "status" field that okReply would
    // otherwise add.
    return okTextReply(spinAnswer(sheet, order, outcome.value()));
}

}  // namespace slotsrv
