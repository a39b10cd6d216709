// The game's application object: created by the first renderer-init call, owned by the engine
// afterwards. Launching runs the start-up sequence; background and foreground pause and resume the
// director and the sound and tell the script through notifications.
#pragma once

#include "engine/platform/Application.h"

class SlotsApplication : public engine::Application {
  public:
    ~SlotsApplication() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

  protected:
    // Runs once the engine is set up: the game's script start-up; a developer build may run another
    // first scene on the same set-up.
    virtual bool startFirstScene();
};
