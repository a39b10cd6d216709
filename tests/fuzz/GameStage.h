// What the game-level fuzz targets share: the headless engine on the null renderer over the
// generated res/ folder, fixed-step frames, and a loopback HTTP server whose answers are the
// current input (so the game's own transport carries the fuzzer's bytes). Any other host an answer
// names is reached through a proxy address that refuses, so no input sends anything off the machine.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace fuzz {

class GameStage {
  public:
    // Made on first use, kept for the process (server thread, engine set-up, atlases).
    static GameStage& get();

    // Every answer from now on: HTTP 200 with `body`.
    void answerWith(std::string body);
    // Answers by path: the body of the first prefix a request path starts with, else `otherwise`.
    void answerByPath(std::vector<std::pair<std::string, std::string>> bodies, std::string otherwise);
    // "http://127.0.0.1:<port>"
    std::string url() const;

    // Runs `scene` as the only scene, entry transition included.
    void present(engine::Scene* scene);
    // One 1/60 s frame of the director.
    void step();
    // Frames stepped since the process began.
    long long frames() const;
    // Steps (a millisecond of real time apart) until `done`; false after `seconds` of real time.
    bool pumpUntil(const std::function<bool()>& done, double seconds);
    // Calls `visit` on every node of the running scene.
    void forEachNode(const std::function<void(engine::Node*)>& visit) const;
    // Ends an input: its scenes leave, frames run until every request they started has given back
    // its reference, then what one input changes is set back as a fresh process has it. False when
    // a request is still out after five seconds: something kept it going past every scene.
    bool endInput();

  private:
    GameStage();
    bool settleRequests();
    void reset();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace fuzz
