// The application of the engine test library: it shows the test scene.
#pragma once

#include "engine/platform/Application.h"

namespace enginetest {

class TestApplication : public engine::Application {
  public:
    TestApplication();
    ~TestApplication() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    static int instances();  // alive now
    static int launches();
    static int backgrounds();
    static int foregrounds();
};

}  // namespace enginetest
