// The fixture of the dialog tests: a running test scene with the dialog atlas loaded, taps on nodes
// by their world position, and what reached the host, the speakers and the director.
#pragma once

#include <string>

#include "UiTestSupport.h"
#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Scene;
class CallFunc;
}  // namespace engine

namespace dialogtest {

class DialogTest : public uitest::KitTest {
  protected:
    void SetUp() override;

    // Taps the centre of a node where it is on screen now.
    void tapNode(const engine::Node* node);
    static engine::Vec2 worldCentre(const engine::Node* node);
    // Lets every entry or exit animation finish.
    void settle() { advance(0.5f); }

    // How often the host method was called ("jni:<name>" lines).
    size_t hostCalls(const std::string& method) const;
    // Effects played whose path starts with `stem` followed by its extension.
    size_t effectsPlayed(const std::string& stem) const;
    bool gameEnded() const;

    // A call-function action that counts its runs in `counter`.
    static engine::CallFunc* counting(int& counter);

    engine::Scene* scene_ = nullptr;
};

}  // namespace dialogtest
