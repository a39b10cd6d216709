// DialogRow: one small button per message dialog of the game, each opening its dialog.
#pragma once

#include <functional>

#include "engine/core/Node.h"

namespace gallery {

class DialogRow : public engine::Node {
  public:
    // `openConnectionError` shows the connection-error dialog the way a failed request does.
    static DialogRow* create(std::function<void()> openConnectionError);
    using Node::init;
    bool init(std::function<void()> openConnectionError);
};

// The message dialogs, as the gallery opens them; each logs "gallery: showing <name> dialog".
void showExitDialog();
void showRateDialog();
void showSettingsDialog();
// `seconds` until the maintenance ends.
void showMaintenanceDialog(int seconds);
void showUpgradeDialog();

}  // namespace gallery
