// Sections: object access; Node; Scene, Layer, LayerColor; Director; globals; registration.
#include "engine/script/EngineBindings.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}
#include <tolua++.h>

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// --- object access ---------------------------------------------------------------------------------
// Raises a Lua error (no C++ object may be alive in the caller at that point) when the value at
// `index` is not an object of `type`.
template <typename T>
T* toObject(lua_State* L, int index, const char* type, const char* function) {
    tolua_Error error;
    if (!tolua_isusertype(L, index, type, 0, &error)) {
        // Raises a Lua error and does not come back. The leading "#f" in the name makes tolua add
        // the argument's number and types to the message.
        tolua_error(L, function, &error);
        return nullptr;
    }
    // The userdata stores a Ref pointer as void*, so it must be read back as Ref before the cast
    // to T. The dynamic cast then checks the real C++ class, and a cleared userdata gives null.
    T* object = dynamic_cast<T*>(static_cast<Ref*>(tolua_tousertype(L, index, nullptr)));
    if (!object) luaL_error(L, "%s: not a live %s", function, type);
    return object;
}

// The receiver of a colon call, node:method(...), is argument 1, so the method's own arguments
// start at 2.
Node* self(lua_State* L, const char* function) {
    return toObject<Node>(L, 1, "Node", function);
}

// Raises a Lua error when the argument is missing or not convertible to a number.
float number(lua_State* L, int index) {
    return static_cast<float>(luaL_checknumber(L, index));
}

// The collector of the Ref classes: gives back the reference taken by pushEngineObject.
int releaseRef(lua_State* L) {
    if (auto* object = static_cast<Ref*>(tolua_tousertype(L, 1, nullptr))) object->release();
    return 0;
}

// --- Node ------------------------------------------------------------------------------------------
int nodeCreate(lua_State* L) {
    // Reads no arguments, so Node.create() and Node:create() both work; the same holds for Scene
    // and Layer.
    pushEngineObject(L, Node::create(), "Node");
    return 1;
}

int nodeAddChild(lua_State* L) {
    Node* parent = self(L, "#ferror in function 'addChild'.");
    Node* child = toObject<Node>(L, 2, "Node", "#ferror in function 'addChild'.");
    // Checked here so that a script gets a Lua error with a message, before the tree is touched.
    if (child->getParent()) return luaL_error(L, "addChild: the child already has a parent");
    // Order and tag are optional, 0 and kInvalidTag by default. A wrong type raises an error
    // before addChild runs, leaving the tree unchanged.
    const int z = static_cast<int>(luaL_optinteger(L, 3, 0));
    const int tag = static_cast<int>(luaL_optinteger(L, 4, Node::kInvalidTag));
    parent->addChild(child, z, tag);
    return 0;
}

int nodeRemoveFromParent(lua_State* L) {
    // The Lua value keeps its own reference, so the node outlives its removal for as long as the
    // script holds it.
    self(L, "#ferror in function 'removeFromParent'.")->removeFromParent();
    return 0;
}

int nodeSetPosition(lua_State* L) {
    // Both numbers are read before the setter runs, so a bad argument leaves the node as it was.
    self(L, "#ferror in function 'setPosition'.")->setPosition(number(L, 2), number(L, 3));
    return 0;
}

int nodeGetPosition(lua_State* L) {
    // Returned as two numbers, not a table: local x, y = node:getPosition().
    const Vec2& p = self(L, "#ferror in function 'getPosition'.")->getPosition();
    lua_pushnumber(L, p.x);
    lua_pushnumber(L, p.y);
    return 2;
}

int nodeSetAnchorPoint(lua_State* L) {
    self(L, "#ferror in function 'setAnchorPoint'.")->setAnchorPoint(Vec2(number(L, 2), number(L, 3)));
    return 0;
}

int nodeSetContentSize(lua_State* L) {
    self(L, "#ferror in function 'setContentSize'.")->setContentSize(Size(number(L, 2), number(L, 3)));
    return 0;
}

int nodeGetContentSize(lua_State* L) {
    const Size& size = self(L, "#ferror in function 'getContentSize'.")->getContentSize();
    lua_pushnumber(L, size.width);
    lua_pushnumber(L, size.height);
    return 2;
}

int nodeSetScale(lua_State* L) {
    self(L, "#ferror in function 'setScale'.")->setScale(number(L, 2));
    return 0;
}

int nodeSetVisible(lua_State* L) {
    Node* node = self(L, "#ferror in function 'setVisible'.");
    // Follows Lua's idea of truth: nil, false or no argument hides the node, while 0 shows it.
    node->setVisible(lua_toboolean(L, 2) != 0);
    return 0;
}

int nodeIsVisible(lua_State* L) {
    lua_pushboolean(L, self(L, "#ferror in function 'isVisible'.")->isVisible() ? 1 : 0);
    return 1;
}

int nodeSetTag(lua_State* L) {
    Node* node = self(L, "#ferror in function 'setTag'.");
    node->setTag(static_cast<int>(luaL_checkinteger(L, 2)));
    return 0;
}

int nodeGetTag(lua_State* L) {
    lua_pushinteger(L, self(L, "#ferror in function 'getTag'.")->getTag());
    return 1;
}

int nodeGetChildByTag(lua_State* L) {
    Node* node = self(L, "#ferror in function 'getChildByTag'.");
    // No match gives nil. A child that Lua has not met before is typed as plain Node, whatever its
    // C++ class.
    pushEngineObject(L, node->getChildByTag(static_cast<int>(luaL_checkinteger(L, 2))), "Node");
    return 1;
}

int nodeGetChildrenCount(lua_State* L) {
    lua_pushinteger(
        L, static_cast<lua_Integer>(self(L, "#ferror in function 'getChildrenCount'.")->getChildrenCount()));
    return 1;
}

// --- Scene, Layer, LayerColor ----------------------------------------------------------------------
int sceneCreate(lua_State* L) {
    pushEngineObject(L, Scene::create(), "Scene");
    return 1;
}

int layerCreate(lua_State* L) {
    pushEngineObject(L, Layer::create(), "Layer");
    return 1;
}

// LayerColor.create(r, g, b, a[, width, height]), channels 0..255.
int layerColorCreate(lua_State* L) {
    // In LayerColor:create(255, 0, 0, 128) the class table is argument 1 and red is argument 2;
    // with a dot, red is argument 1.
    const int first = lua_istable(L, 1) ? 2 : 1;  // LayerColor:create(...) passes the class first
    // Keeps the low byte instead of clamping: 256 becomes 0 and -1 becomes 255.
    auto channel = [L](int index) { return static_cast<uint8_t>(luaL_checkinteger(L, index) & 0xff); };
    const Color4B color(channel(first), channel(first + 1), channel(first + 2), channel(first + 3));
    // Width and height go together: a width without a height raises a Lua error.
    LayerColor* layer = lua_isnoneornil(L, first + 4)
                            ? LayerColor::create(color)
                            : LayerColor::create(color, number(L, first + 4), number(L, first + 5));
    pushEngineObject(L, layer, "LayerColor");
    return 1;
}

// --- Director --------------------------------------------------------------------------------------
int directorGetInstance(lua_State* L) {
    // Pushed without a reference or a collector, so Lua never releases the director. The methods
    // below fetch the instance themselves and do not look at argument 1.
    tolua_pushusertype(L, Director::getInstance(), "Director");
    return 1;
}

int directorRunWithScene(lua_State* L) {
    // The scene is argument 2, as the director takes the first place in a colon call.
    Scene* scene = toObject<Scene>(L, 2, "Scene", "#ferror in function 'runWithScene'.");
    if (Director::getInstance()->getRunningScene()) {
        return luaL_error(L, "runWithScene: a scene is already running (use replaceScene)");
    }
    Director::getInstance()->runWithScene(scene);
    return 0;
}

int directorReplaceScene(lua_State* L) {
    Director::getInstance()->replaceScene(
        toObject<Scene>(L, 2, "Scene", "#ferror in function 'replaceScene'."));
    return 0;
}

int directorGetRunningScene(lua_State* L) {
    // Gives nil while no scene is running.
    pushEngineObject(L, Director::getInstance()->getRunningScene(), "Scene");
    return 1;
}

int directorGetWinSize(lua_State* L) {
    const Size size = Director::getInstance()->getWinSize();
    lua_pushnumber(L, size.width);
    lua_pushnumber(L, size.height);
    return 2;
}

// Scripts call it as endDirector, since end is a reserved word in Lua and cannot follow a colon.
int directorEnd(lua_State*) {
    Director::getInstance()->end();
    return 0;
}

// --- globals ---------------------------------------------------------------------------------------
int engineLog(lua_State* L) {
    const char* text = luaL_checkstring(L, 1);
    // The text is passed as an argument, not as the format, so percent signs in it are printed as
    // they are.
    log("%s", text);
    return 0;
}

// print(...) into the engine log: arguments through tostring, separated by tabs.
int enginePrint(lua_State* L) {
    // Counted before the buffer starts, because luaL_Buffer may leave pieces of the line on the
    // stack above the arguments.
    const int count = lua_gettop(L);
    luaL_Buffer line;
    luaL_buffinit(L, &line);
    for (int i = 1; i <= count; ++i) {
        // The global is looked up for each argument, so a script's replacement of tostring takes
        // effect here too.
        lua_getglobal(L, "tostring");
        lua_pushvalue(L, i);
        lua_call(L, 1, 1);
        if (i > 1) luaL_addchar(&line, '\t');
        luaL_addvalue(&line);
    }
    luaL_pushresult(&line);
    log("%s", lua_tostring(L, -1));
    return 0;
}

// --- registration ----------------------------------------------------------------------------------
struct Method {
    const char* name;
    lua_CFunction function;
};

// The name is both the global table scripts see and the type name toObject checks against. An
// empty base marks a root class, and a null collector a class whose objects Lua does not own.
struct ClassBinding {
    const char* name;
    const char* base;
    lua_CFunction collector;
    std::initializer_list<Method> methods;
};

void registerClass(lua_State* L, const ClassBinding& binding) {
    tolua_cclass(L, binding.name, binding.name, binding.base, binding.collector);
    // Makes the class table current so that the functions land in it; each begin needs its
    // matching end to restore the stack.
    tolua_beginmodule(L, binding.name);
    for (const Method& method : binding.methods) tolua_function(L, method.name, method.function);
    tolua_endmodule(L);
}

}  // namespace

void pushEngineObject(lua_State* L, Ref* object, const char* typeName) {
    if (!object) {
        lua_pushnil(L);
        return;
    }
    // The pointer must go in as a Ref pointer, because toObject and releaseRef cast the stored
    // void* straight back to Ref.
    tolua_pushusertype(L, static_cast<void*>(object), typeName);
    // The first push of an object takes a reference, dropped when Lua collects the value.
    if (lua_isuserdata(L, -1) && tolua_register_gc(L, lua_gettop(L))) object->retain();
}

void registerEngineBindings(lua_State* L) {
    // Bases stand before the classes derived from them. tolua copies a base's ancestors when the
    // derived class is registered, so in another order a LayerColor might not be accepted as a
    // Node.
    const ClassBinding classes[] = {
        {"Ref", "", releaseRef, {}},
        {"Node",
         "Ref",
         releaseRef,
         {{"create", nodeCreate},
          {"addChild", nodeAddChild},
          {"removeFromParent", nodeRemoveFromParent},
          {"setPosition", nodeSetPosition},
          {"getPosition", nodeGetPosition},
          {"setAnchorPoint", nodeSetAnchorPoint},
          {"setContentSize", nodeSetContentSize},
          {"getContentSize", nodeGetContentSize},
          {"setScale", nodeSetScale},
          {"setVisible", nodeSetVisible},
          {"isVisible", nodeIsVisible},
          {"setTag", nodeSetTag},
          {"getTag", nodeGetTag},
          {"getChildByTag", nodeGetChildByTag},
          {"getChildrenCount", nodeGetChildrenCount}}},
        {"Scene", "Node", releaseRef, {{"create", sceneCreate}}},
        {"Layer", "Node", releaseRef, {{"create", layerCreate}}},
        {"LayerColor", "Layer", releaseRef, {{"create", layerColorCreate}}},
        {"Director",
         "",
         nullptr,
         {{"getInstance", directorGetInstance},
          {"runWithScene", directorRunWithScene},
          {"replaceScene", directorReplaceScene},
          {"getRunningScene", directorGetRunningScene},
          {"getWinSize", directorGetWinSize},
          {"endDirector", directorEnd}}},
    };
    // A null name means the global table, so the classes become Lua globals.
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    // Every type is declared before any class is registered, since registering links a class's
    // metatable to its base's.
    for (const ClassBinding& binding : classes) tolua_usertype(L, binding.name);
    for (const ClassBinding& binding : classes) registerClass(L, binding);
    tolua_endmodule(L);
    lua_register(L, "engineLog", engineLog);
    // Replaces Lua's own print, so the standard libraries must be opened before this function
    // runs, or they would put theirs back.
    lua_register(L, "print", enginePrint);
}

}  // namespace engine
