// Two-phase creation for the init* variants that createRef cannot name: allocate, initialise,
// autorelease on success, delete and return null on failure.
#pragma once

namespace engine {

template <typename T, typename Initialise>
T* createInitialised(Initialise&& initialise) {
    T* object = new T();
    if (!initialise(*object)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine
