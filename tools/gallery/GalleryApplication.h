// The gallery's application object: set up like the game's (design size, frame rate, resource
// paths, texture key) but it runs the gallery scene instead of the script start-up.
#pragma once

#include "engine/platform/Application.h"

namespace gallery {

class GalleryApplication : public engine::Application {
  public:
    ~GalleryApplication() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

}  // namespace gallery
