// SlotsColumn: the variants a script can drive, with ids as JSON text and events reported to a
// script function instead of native callbacks.
#include <json/value.h>

#include "engine/script/LuaEngine.h"
#include "engine/script/ScriptTable.h"
#include "network/JsonAccess.h"
#include "slots/SlotsColumn.h"

// Turns {"root":[3,1,4]} into 3, 1, 4 in the same order. Text that does not parse gives an empty
// list.
std::vector<int> SlotsColumn::decodeLuaTable(const std::string& text) {
    Json::Value document;
    if (!JsonAccess::parse(text, document)) return {};
    const Json::Value& root = JsonAccess::readArray(document, "root");
    std::vector<int> ids;
    for (unsigned i = 0; i < root.size(); ++i) {
        const Json::Value& id = JsonAccess::element(root, i);
        // One entry that is not a whole number discards the whole list; skipping just that entry
        // would shift the ids after it to other positions.
        if (!id.isIntegral()) return {};
        ids.push_back(JsonAccess::toInt(id));
    }
    return ids;
}

// Unreadable text does not cancel the call: stop() still runs, with an empty list.
void SlotsColumn::stopForLua(const std::string& text, float delay) {
    stop(decodeLuaTable(text), delay);
}

void SlotsColumn::resetForLua(const std::string& text, bool showAll) {
    reset(decodeLuaTable(text), showAll);
}

void SlotsColumn::setRollWillStopForLua() {
    reportToScript("onWheelWillStop");
}

void SlotsColumn::setRollStopedForLua() {
    reportToScript("onWheelStoped");
}

// A handler of 0 means no script function to tell, so nothing is sent. The table carries the event
// name and the column index, which lets one function serve both events and tell columns apart.
void SlotsColumn::reportToScript(const char* name) const {
    if (scriptHandler_ == 0) return;
    engine::ScriptTable event;
    event.set("name", name).set("idx", columnIndex_);
    engine::LuaEngine::getInstance()->executeFunctionByHandler(scriptHandler_, event);
}
