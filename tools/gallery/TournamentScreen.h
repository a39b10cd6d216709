// TournamentScreen: the gallery's tournament screen. It signs in as a guest of its own, then shows
// the lobby's tournament panel where the lobby puts it, with a SPIN button that plays the first
// machine, so a round can be watched from first spin to result dialog against a real server.
//
// It logs what the panel shows, one line starting with "gallery: " each time it changes: every
// accepted poll ("match answer status <s> tour <t>, server says <n> s left, countdown <c> s"), the
// player's own rank row ("rank list shows me at # <r> with <score>") and a result dialog ("result
// dialog: <message>").
#pragma once

#include <memory>
#include <string>

#include "engine/core/Layer.h"

class KVButton;
class ZUTQuickMatchLayer;
namespace engine {
class LabelTTF;
class Scene;
}  // namespace engine

namespace gallery {

class GallerySession;

class TournamentScreen : public engine::Layer {
  public:
    static engine::Scene* scene();
    static TournamentScreen* create();
    TournamentScreen();
    ~TournamentScreen() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

  private:
    void onLobby();
    void onSpinPressed();
    // Compares what the panel shows with the last report and logs the changes.
    void report();
    void reportAnswer();
    void reportOwnRow();
    void reportDialog();

    std::unique_ptr<GallerySession> session_;
    // Children of this layer.
    engine::LabelTTF* status_ = nullptr;
    KVButton* spinButton_ = nullptr;
    ZUTQuickMatchLayer* panel_ = nullptr;
    // The last reported state.
    long long answerAt_ = -1;
    std::string ownRow_;
    std::string dialog_;
};

}  // namespace gallery
