/*
 * Builds match data for the tournament tests and delivers it in two ways: as the JSON body of a
 * server answer, or written straight into the shared store. Both take the same Answer and work out
 * the times alike from the device clock. Before each test the fixture sets up the account, the
 * server addresses, the sprite atlases and a fresh scene. Afterwards it clears the scene first and
 * resets the store later, because the store outlives a test and would carry its rows into the
 * next.
 */
#include "TournamentTest.h"

#include <json/value.h>
#include <json/writer.h>

#include <cstdlib>

#include "data/DataCenter.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/services/FileUtils.h"
#include "network/RequestText.h"
#include "tournament/QuickMatchCenter.h"

namespace tourtest {

// Both valid and participant.exists are set, so the row counts as filled and has a profile. The
// uid also serves as the profile's playerId.
QuickMatchInfo rankRow(const std::string& uid, int rank, long long win) {
    QuickMatchInfo row;
    row.valid = true;
    row.uid = uid;
    row.rank = rank;
    row.win = win;
    row.participant.exists = true;
    row.participant.playerId = uid;
    return row;
}

QuickMatchInfo topRow(const std::string& uid, long long win, long long bonus) {
    // A leader's place is its position in the list, so the rank stays 0.
    QuickMatchInfo row = rankRow(uid, 0, win);
    row.bonus = bonus;
    return row;
}

namespace {

// A leader's row carries a bonus and other rows carry a rank, never both. The picture address is
// not sent, so an avatarUrl set on a row is lost on this route.
Json::Value rowJson(const QuickMatchInfo& row, bool leader) {
    Json::Value out(Json::objectValue);
    out["uid"] = row.uid;
    out["win"] = Json::Int64(row.win);
    if (leader) {
        out["bonus"] = Json::Int64(row.bonus);
    } else {
        out["rank"] = row.rank;
    }
    Json::Value info(Json::objectValue);
    info["playerId"] = row.participant.playerId;
    info["name"] = "Player " + row.uid;
    out["player_info"] = info;
    return out;
}

}  // namespace

std::string matchBody(const Answer& answer) {
    const long long now = deviceSeconds();
    Json::Value out(Json::objectValue);
    out["status"] = "ok";
    out["match_status"] = answer.status;
    out["current_tour_id"] = Json::Int64(answer.tour);
    out["jackpot"] = Json::Int64(answer.jackpot);
    out["total_players"] = answer.players;
    out["current_time"] = Json::Int64(now);
    // secondsLeft counts down the current phase. With 754, a running match ends at now + 754 and
    // its frozen phase at now + 784. A frozen one ended at now - 1 and stays frozen until now +
    // 754.
    out["end_time"] = Json::Int64(answer.status == "FROZEN" ? now - 1 : now + answer.secondsLeft);
    out["frozen_end_time"] = Json::Int64(now + answer.secondsLeft + (answer.status == "FROZEN" ? 0 : 30));
    // Both arrays are created first, so the keys are present even when a list is empty.
    out["top_ranks"] = Json::Value(Json::arrayValue);
    out["player_range"] = Json::Value(Json::arrayValue);
    for (const QuickMatchInfo& row : answer.tops) out["top_ranks"].append(rowJson(row, true));
    for (const QuickMatchInfo& row : answer.ranks) out["player_range"].append(rowJson(row, false));
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return Json::writeString(writer, out);
}

void TournamentTest::SetUp() {
    NetworkTest::SetUp();
    engine::SimpleAudioEngine::end();
    // The store is one shared object, so it is overwritten with a fresh value instead of being
    // replaced.
    store() = QuickMatchCenter();
    DataCenter* data = Singleton<DataCenter>::getInstance();
    data->playerId = kMe;
    data->avatarUrl = "";
    data->token = "token";
    data->gameServerUrl = server.url();
    ::setenv("SLOTS_LOBBY_URL", server.url("/").c_str(), 1);
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    ASSERT_TRUE(
        frames->addSpriteFramesWithFile("ui/reskin/quickmatch.plist", "ui/reskin/quickmatch.pvr.ccz"));
    ASSERT_TRUE(frames->addSpriteFramesWithFile("ui/brek_timer.plist", "ui/brek_timer.pvr.ccz"));
    ASSERT_TRUE(frames->addSpriteFramesWithFile("ui/reskin/dialog.plist"));
    scene_ = engine::Scene::create();
    runScene(scene_);
}

void TournamentTest::TearDown() {
    // Leaving the screen cancels what the panel and the dialogs still run.
    if (engine::Scene* running = scene()) running->removeAllChildren();
    // The condition is never true, so this pumps for the whole drain time. Cancelled work can wind
    // down before the store is reset and the network fixture is taken down.
    pumpUntil([] { return false; }, drainSeconds_);
    ::unsetenv("SLOTS_LOBBY_URL");
    store() = QuickMatchCenter();
    engine::SimpleAudioEngine::end();
    NetworkTest::TearDown();
}

QuickMatchCenter& TournamentTest::store() {
    return *QuickMatchCenter::getInstance(MatchTypeZUT);
}

// The times must follow the same rules as in matchBody(), or a test would see different phases on
// the two routes.
void TournamentTest::storeAnswer(const Answer& answer) {
    QuickMatchCenter& s = store();
    const long long now = deviceSeconds();
    // Any other status text becomes MatchStatusNone, whose times are then set like those of a
    // running match.
    s.status = answer.status == "MATCHING" ? MatchStatusMatching
               : answer.status == "FROZEN" ? MatchStatusFrozen
                                           : MatchStatusNone;
    s.tourId = answer.tour;
    s.jackpot = answer.jackpot;
    s.totalPlayers = answer.players;
    // Equal server and receiving times mean that the two clocks do not differ.
    s.serverTime = now;
    s.receivedAt = now;
    s.endTime = s.status == MatchStatusFrozen ? now - 1 : now + answer.secondsLeft;
    s.frozenEndTime = now + answer.secondsLeft + (s.status == MatchStatusFrozen ? 0 : 30);
    s.rankList = answer.ranks;
    s.topList = answer.tops;
}

size_t TournamentTest::effectsPlayed(const std::string& stem) const {
    size_t n = 0;
    for (const engine::AudioEvent& e : audio()->eventsOf(engine::AudioEvent::Kind::PlayEffect)) {
        // The added dot accepts any file extension but no longer name: "sound/click" matches
        // sound/click.ogg, not sound/click2.ogg.
        n += e.path.find(stem + ".") != std::string::npos;
    }
    return n;
}

std::string TournamentTest::shot(const std::string& name) {
    const std::string dir = resDir() + "../screenshots/tournament/";
    engine::FileUtils::createDirectories(dir);
    const std::string path = dir + name + ".png";
    // An empty result tells the caller that no picture was written.
    return screenshot(path) ? path : std::string();
}

}  // namespace tourtest
