// The lobby configuration answer: machines, store lists, switches and maintenance.
#include <gtest/gtest.h>

#include "Answers.h"
#include "DecoderTest.h"
#include "data/DataCenter.h"
#include "data/GetClassicSlotsListAPI.h"
#include "engine/base/RefPtr.h"

namespace nettest {
namespace {

using engine::RefPtr;
using Edit = std::function<void(Json::Value&)>;

// Decodes lobby configuration answers and compares the stored data with an expected edit of a
// snapshot. This function is the edit for the typical answer, and most cases adjust both the
// answer and the edit. Each case calls resetData, creates the API, decodes the body, and lets
// unexpectedChanges report differences as text, empty when there are none. Creating the API comes
// after the reset because creation itself empties the machine list, so even a failed answer leaves
// that list empty.
void typicalChange(DataSnapshot& s) {
    s.supportNotification = true;
    s.updateRateVersion = 332;
    s.firstPurchaseOffers = {PayInfo{"first.1", 1, 2, 50000, 100, "$0.99", false, 0.99f}};
    s.storeProducts = {PayInfo{"coins.1", 0, 0, 10000, 10, "$1.99", false, 1.99f},
                       PayInfo{"coins.2", 5, 3, 60000, 20, "$9.99", true, 9.99f}};
    s.quickMatchEnabled = true;
    s.quickMatchNotification = false;
    s.games = {GameInfo{"https://g/2", 2, "pharaoh", false, "Pharaoh"},
               GameInfo{"", 3, "ocean", false, "Ocean"}};
}

class LobbyConfigurationDecoderTest : public DecoderTest {};

TEST_F(LobbyConfigurationDecoderTest, Answers) {
    struct Case {
        const char* name;
        std::string body;
        bool ok;
        Change change;
    };
    // Applies the typical edit first, so the extra one can override parts of it. The extra edit is
    // captured by value because the returned function outlives the argument. A nullptr makes it
    // empty, hence the test before the call.
    auto typicalWith = [](const Change& more) {
        return Change([more](DataSnapshot& s) {
            typicalChange(s);
            if (more) more(s);
        });
    };
    // The factory empties the machine list; every case starts from there.
    auto noGames = [](const Change& more) {
        return Change([more](DataSnapshot& s) {
            s.games.clear();
            if (more) more(s);
        });
    };
    const Case cases[] = {
        {"typical", body(typicalLobbyConfiguration()), true, typicalWith(nullptr)},
        {"no pays empties both store lists",
         body(typicalLobbyConfiguration(), [](Json::Value& a) { a.removeMember("pays"); }), true,
         typicalWith([](DataSnapshot& s) {
             s.storeProducts.clear();
             s.firstPurchaseOffers.clear();
         })},
        {"pays with only a coins list",
         body(typicalLobbyConfiguration(), [](Json::Value& a) { a["pays"].removeMember("first_list"); }),
         true, typicalWith([](DataSnapshot& s) { s.firstPurchaseOffers.clear(); })},
        {"tournament switches absent are off",
         body(typicalLobbyConfiguration(),
              [](Json::Value& a) {
                  // Both switches are removed, but the expected edit changes one of them: the
                  // notification is already false in the typical result.
                  a.removeMember("zutQuickMatch");
                  a.removeMember("zutQuickNotification");
              }),
         true, typicalWith([](DataSnapshot& s) { s.quickMatchEnabled = false; })},
        {"two machines with one id are both listed in server order",
         body(typicalLobbyConfiguration(),
              [](Json::Value& a) {
                  // A shared id neither merges nor reorders the machines. The first has no
                  // game_url and gets empty text; the second has no maintenance key and gets
                  // false.
                  a["games"] = json(R"([{"id":5,"name":"b","display_name":"B","maintenance":true},
                                        {"id":5,"name":"a","display_name":"A","game_url":"u"}])");
              }),
         true, typicalWith([](DataSnapshot& s) {
             s.games = {GameInfo{"", 5, "b", true, "B"}, GameInfo{"u", 5, "a", false, "A"}};
         })},
        {"products with wrong types read as defaults",
         body(typicalLobbyConfiguration(),
              [](Json::Value& a) {
                  // Each field falls back by itself: the numeric id, the text price and the
                  // numeric cost become empty or zero, while isdefault, which has the right type,
                  // is kept. An entry that is not an object still takes a place as an all-default
                  // product, so the list has two items.
                  a["pays"]["coins_list"] =
                      json(R"([{"id":7,"coin":"many","price":"1.99","cost":1.99,"isdefault":true},
                                                      "not an object"])");
              }),
         true, typicalWith([](DataSnapshot& s) {
             s.storeProducts = {PayInfo{"", 0, 0, 0, 0, "", true, 0.0f}, PayInfo{}};
         })},
        {"a price beyond float reads as zero",
         body(typicalLobbyConfiguration(),
              [](Json::Value& a) { a["pays"]["first_list"][0]["price"] = 1e300; }),
         true, typicalWith([](DataSnapshot& s) { s.firstPurchaseOffers[0].price = 0; })},
        {"games not a list gives no machines",
         body(typicalLobbyConfiguration(), [](Json::Value& a) { a["games"] = json(R"({"id":2})"); }), true,
         typicalWith([](DataSnapshot& s) { s.games.clear(); })},
        {"maintenance keeps the lists and sets the flag", R"({"status":"maintance","maintance_time":1800})",
         true, noGames([](DataSnapshot& s) {
             // A maintenance answer counts as decoded although it carries no lists. The store
             // lists stay as they were, and the machines are gone through creation, not through
             // this answer.
             s.underMaintenance = true;
             s.maintenanceTime = 1800;
         })},
        {"error status", R"({"status":"error","result":{"errorCode":3}})", false, noGames(nullptr)},
        {"null answer", "null", false, noGames(nullptr)},
        {"empty body", "", false, noGames(nullptr)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetData();
        RefPtr<QLV_API::GetClassicSlotsListAPI> api = QLV_API::GetClassicSlotsListAPI::create(nullptr);
        api->decode(c.body);
        // Checked apart from the data, since a refused answer and an accepted one can leave the
        // same lists behind.
        EXPECT_EQ(api->decodeOk, c.ok);
        EXPECT_EQ(unexpectedChanges(c.change), "");
    }
}

TEST_F(LobbyConfigurationDecoderTest, FirstPurchaseOffersAreNeverDefault) {
    RefPtr<QLV_API::GetClassicSlotsListAPI> api = QLV_API::GetClassicSlotsListAPI::create(nullptr);
    api->decode(body(typicalLobbyConfiguration()));
    const DataCenter* data = Singleton<DataCenter>::getInstance();
    // Fatal on purpose: the next line indexes the first offer, which must exist.
    ASSERT_EQ(data->firstPurchaseOffers.size(), 1u);
    EXPECT_FALSE(data->firstPurchaseOffers[0].isDefault);
}

}  // namespace
}  // namespace nettest
