// The gallery's application object: set up like the game's (design size, frame rate, resource
// paths, texture key) but it runs the gallery scene instead of the script start-up.
#pragma once

#include "app/SlotsApplication.h"

namespace gallery {

class GalleryApplication : public SlotsApplication {
  protected:
    bool startFirstScene() override;
};

}  // namespace gallery
