// What the game-level fuzz targets share: the headless engine on the null renderer over the
// generated res/ folder, fixed-step frames, and a loopback HTTP server that gives every request
// the current input as its answer (so the game's own transport carries the fuzzer's bytes).
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace fuzz {

class GameStage {
  public:
    // Made on first use, kept for the process (server thread, engine set-up, atlases).
    static GameStage& get();

    // Every answer from now on, to any path: HTTP 200 with `body`.
    void answerWith(std::string body);
    // "http://127.0.0.1:<port>"
    std::string url() const;

    // Runs `scene` as the only scene, entry transition included.
    void present(engine::Scene* scene);
    // One 1/60 s frame of the director.
    void step();
    // Steps (a millisecond of real time apart) until `done`; false after `seconds` of real time.
    bool pumpUntil(const std::function<bool()>& done, double seconds);
    // Calls `visit` on every node of the running scene.
    void forEachNode(const std::function<void(engine::Node*)>& visit) const;
    // Drops the scenes, timers and observers an input left and drains the autorelease pool.
    void reset();

  private:
    GameStage();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace fuzz
