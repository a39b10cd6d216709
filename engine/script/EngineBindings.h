// The engine's own script bindings: the director, the node types a start-up script needs, logging.
#pragma once

struct lua_State;

namespace engine {

class Ref;

// Registers Ref, Node, Scene, Layer, LayerColor, Director and the globals engineLog and print.
void registerEngineBindings(lua_State* state);

// Pushes an engine object under a registered type name, stored as its Ref* (every engine binding
// reads objects back as Ref*). The state holds a reference until it collects the value.
void pushEngineObject(lua_State* state, Ref* object, const char* typeName);

}  // namespace engine
