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

class KVButton;
namespace engine {
class LabelTTF;
class Sprite;
class SpriteFrame;
}  // namespace engine

namespace dialogtest {

// Whether a sprite frame shows the atlas frame or the image file of that name.
bool shows(const engine::SpriteFrame* frame, const std::string& image);
// The first node under `root` (itself included, depth first in drawing order) that matches; null if none.
KVButton* button(engine::Node* root, const std::string& image);
engine::LabelTTF* label(engine::Node* root, const std::string& text);
engine::Sprite* picture(engine::Node* root, const std::string& image);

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
