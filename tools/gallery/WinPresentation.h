// WinPresentation: how the gallery celebrates a spin: the display panel's big-win banner by win
// class, coins thrown over the scene on a win, and the matching sound effects.
#pragma once

#include "GallerySession.h"
#include "engine/core/Node.h"

class DisplayScreen;

namespace gallery {

class WinPresentation : public engine::Node {
  public:
    static WinPresentation* create();
    bool init() override;

    void spinStarted();
    void present(const SpinOutcome& outcome);

  private:
    DisplayScreen* display_ = nullptr;  // owned as a child
};

}  // namespace gallery
