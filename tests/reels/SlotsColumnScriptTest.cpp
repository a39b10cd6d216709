// The reel driven from a script: ids as JSON text, and the two events reported to a script
// function when no native callback is set.
#include <gtest/gtest.h>

extern "C" {
#include <lua.h>
}

#include "ReelFixture.h"
#include "engine/script/LuaEngine.h"
#include "slots/SlotsColumn.h"
#include "slots/SlotsItem.h"

namespace {

struct DecodeCase {
    const char* text;
    std::vector<int> ids;
};

void PrintTo(const DecodeCase& c, std::ostream* out) {
    *out << c.text;
}

class DecodeLuaTable : public ::testing::TestWithParam<DecodeCase> {};

// One bad element discards the whole list: [3, "10", 1] gives nothing rather than 3 and 1.
// Malformed text and a valid empty list give the same result, so a caller cannot tell them apart.
TEST_P(DecodeLuaTable, ReadsTheRootListOrNothing) {
    EXPECT_EQ(SlotsColumn::decodeLuaTable(GetParam().text), GetParam().ids);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DecodeLuaTable,
    ::testing::Values(DecodeCase{R"({"root": [3, 10, 1]})", {3, 10, 1}}, DecodeCase{R"({"root": []})", {}},
                      DecodeCase{R"({"root": [3, "10", 1]})", {}}, DecodeCase{R"({"root": [3, [10]]})", {}},
                      DecodeCase{R"({"root": 3})", {}}, DecodeCase{R"({"other": [3]})", {}},
                      DecodeCase{R"([3, 10, 1])", {}}, DecodeCase{"not json", {}}));

class ReelScript : public reeltest::ReelTest {
  protected:
    void TearDown() override {
        // Destroying the engine discards the script's global state, so text gathered by one test
        // does not leak into the next.
        engine::LuaEngine::destroyInstance();
        ReelTest::TearDown();
    }
    // Defines a Lua function that appends "name:idx " to a global for each event, and returns the
    // id it is retained under, or 0 if the script did not run.
    int handler() {
        engine::LuaEngine* lua = engine::LuaEngine::getInstance();
        if (!lua->executeString(
                "seen = '' function onReel(t) seen = seen .. t.name .. ':' .. t.idx .. ' ' end")) {
            return 0;
        }
        lua_State* L = lua->getLuaState();
        lua_getglobal(L, "onReel");
        // Takes the function from the top of the stack, where lua_getglobal pushed it; the pop
        // below balances that push.
        const int id = lua->retainFunction(-1);
        lua_pop(L, 1);
        return id;
    }
    std::string seen() {
        lua_State* L = engine::LuaEngine::getInstance()->getLuaState();
        lua_getglobal(L, "seen");
        const char* text = lua_tostring(L, -1);
        // Copied before the pop, because Lua guarantees the pointer only while the value is on the
        // stack. It is null if the global is not a string or number.
        std::string value = text ? text : "";
        lua_pop(L, 1);
        return value;
    }
};

TEST_F(ReelScript, ReportsBothEventsWithTheColumnIndexWhenNoCallbackIsSet) {
    SlotsColumn* reel = addColumn(105, 273, 3, {5, 5, 3, 3, 3, 4});
    ASSERT_NE(reel, nullptr);
    // addColumn installs recording callbacks, and these would take the events before the script
    // could see them.
    reel->setWillStopCallBack(nullptr);
    reel->setStopedCallBack(nullptr);
    reel->setColumnIndex(3);
    reel->setScriptHandler(handler());
    ASSERT_NE(reel->getScriptHandler(), 0);
    reel->start();
    frame(5);
    reel->stopForLua(R"({"root": [10, 4, 2]})", 0);
    // No frame is stepped in between, so the first event must be reported from within stopForLua
    // itself.
    EXPECT_EQ(seen(), "onWheelWillStop:3 ");
    frame(40);
    EXPECT_EQ(seen(), "onWheelWillStop:3 onWheelStoped:3 ");
    EXPECT_EQ(reel->getItemAtRow(0)->getImageName(), "oz_item_scatter.png");
    reel->resetForLua(R"({"root": [1, 1, 1]})", true);
    EXPECT_EQ(reel->getItemAtRow(0)->getImageName(), "oz_item_5.png");
}

TEST_F(ReelScript, NativeCallbacksTakePrecedence) {
    SlotsColumn* reel = addColumn(105, 273, 3, {5, 5, 3, 3, 3, 4});
    ASSERT_NE(reel, nullptr);
    // Here the callbacks from addColumn stay in place beside the script handler, so each event
    // must reach the native side once and the script not at all.
    reel->setScriptHandler(handler());
    reel->start();
    frame(5);
    reel->stop({1, 2, 3}, 0);
    frame(40);
    EXPECT_EQ(seen(), "");
    EXPECT_EQ(count("willStop:7"), 1);
    EXPECT_EQ(count("stopped:7"), 1);
}

}  // namespace
