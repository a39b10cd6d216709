/*
 * Drives the engine from the application callbacks and counts them for host tests. Launching
 * attaches the shared view and starts the test scene at 60 frames a second; the background and
 * foreground callbacks halt the director and set it going again. The counts sit in one static
 * shared by the static getters, so a test can read them without holding an application object.
 */
#include "TestApplication.h"

#include "TestScene.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/GLView.h"

namespace enginetest {
namespace {

struct Counters {
    // Goes down again in the destructor, so it counts live objects; the other three only grow.
    int instances = 0;
    int launches = 0;
    int backgrounds = 0;
    int foregrounds = 0;
};

Counters& counters() {
    static Counters c;
    return c;
}

}  // namespace

TestApplication::TestApplication() {
    ++counters().instances;
}

TestApplication::~TestApplication() {
    --counters().instances;
    engine::log("test application destroyed");
}

bool TestApplication::applicationDidFinishLaunching() {
    ++counters().launches;
    engine::GLView* view = engine::GLView::getShared();
    // Launching carries on without a view, so the director is set up either way.
    if (view) view->attachToDirector();
    engine::Director* director = engine::Director::getInstance();
    director->setAnimationInterval(1.0 / 60);
    director->runWithScene(createTestScene());
    const engine::Size frame = director->getFrameSize();
    engine::log("test application launched (%.0fx%.0f)", frame.width, frame.height);
    return true;
}

void TestApplication::applicationDidEnterBackground() {
    ++counters().backgrounds;
    engine::Director::getInstance()->stopAnimation();
    engine::Director::getInstance()->pause();
    engine::log("test application entered the background");
}

void TestApplication::applicationWillEnterForeground() {
    ++counters().foregrounds;
    engine::Director::getInstance()->startAnimation();
    engine::Director::getInstance()->resume();
    engine::log("test application came to the foreground");
}

int TestApplication::instances() {
    return counters().instances;
}
int TestApplication::launches() {
    return counters().launches;
}
int TestApplication::backgrounds() {
    return counters().backgrounds;
}
int TestApplication::foregrounds() {
    return counters().foregrounds;
}

}  // namespace enginetest
