// GalleryLayer: the gallery's one screen. On entering it signs in as a guest and fetches the lobby
// list; it shows the status, the balance (counting) and level, the machines, a SPIN button with the
// symbol window and win of the last spin, a row of buttons opening the message dialogs and a column
// opening the store, the first-purchase offer and the daily bonus. The back key opens the exit
// dialog; a failed request opens the connection-error dialog, whose restart button signs in again.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Layer.h"

class KVButton;
class NumberLabel;
namespace engine {
class LabelTTF;
}

namespace gallery {

class GallerySession;
class SymbolGrid;
class WinPresentation;
struct SpinOutcome;

class GalleryLayer : public engine::Layer {
  public:
    static GalleryLayer* create();
    GalleryLayer();
    ~GalleryLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;

  private:
    bool buildAccountPanel();
    bool buildMachinePanel();
    bool buildSpinPanel();

    void setStatus(const std::string& text);
    void showAccount(bool animate);
    void onLobby();
    bool openRequestedMachine();
    void onSpinPressed();
    void onSpin(const SpinOutcome& outcome);
    void onFailure(const std::string& step);
    void showConnectionError();

    std::unique_ptr<GallerySession> session_;
    // Children of this layer.
    engine::LabelTTF* status_ = nullptr;
    NumberLabel* balance_ = nullptr;
    engine::LabelTTF* level_ = nullptr;
    engine::LabelTTF* machines_ = nullptr;
    engine::LabelTTF* win_ = nullptr;
    SymbolGrid* grid_ = nullptr;
    WinPresentation* presentation_ = nullptr;
    KVButton* spinButton_ = nullptr;
};

}  // namespace gallery
