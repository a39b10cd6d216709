// The fixture of the machine tests: a data centre set up as after a login (bet levels, a balance,
// the rating and advertising switches), the shared atlases loaded, and helpers to find what was
// played and what a button shows.
#pragma once

#include <string>
#include <vector>

#include "engine/testing/EngineTest.h"
#include "slots/BottomBarButton.h"

class BasicSlotsScene;
class DataCenter;
namespace engine {
class Node;
class SpriteFrame;
}  // namespace engine

namespace machinetest {

class MachineTest : public engine::testing::EngineTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    static DataCenter& data();
    // Runs a scene holding `machine` (entry transition included) and shows it.
    void present(BasicSlotsScene* machine);
    // Taps a bottom-bar button where it is on screen.
    void press(BasicSlotsScene* machine, BottomBarButton which);
    static engine::Vec2 worldCentre(const engine::Node* node);

    // Effects played whose path starts with `stem`.
    size_t effectsPlayed(const std::string& stem) const;
    std::vector<std::string> effectPaths() const;
    void clearAudio();
    // Sprites under `node` (itself included) showing `frame`.
    static size_t spritesShowing(const engine::Node* node, const engine::SpriteFrame* frame);
    // Text of a label-like node.
    static std::string textOf(const engine::Node* node);
};

}  // namespace machinetest
