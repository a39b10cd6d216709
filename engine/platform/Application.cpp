/*
 * Connects the one running application to the director's end and to the host's pause and resume.
 * The handlers are captureless and look up the shared pointer when called, so they hold no pointer
 * to a deleted application.
 */
#include "engine/platform/Application.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/PlatformHost.h"
#include "engine/platform/Session.h"

namespace engine {
namespace {

Application* gShared = nullptr;  // owned once run() has been called

}  // namespace

Application::Application() = default;

Application::~Application() {
    // Destroying an application that never became the shared one must leave the running one
    // registered.
    if (gShared == this) gShared = nullptr;
}

Application* Application::getInstance() {
    return gShared;
}

bool Application::run() {
    if (launched_) {
        log("Application: run() called again; launching happens once");
        return false;
    }
    if (gShared && gShared != this) {
        log("Application: another application is running already");
        return false;
    }
    // Set before launching, so getInstance already works inside applicationDidFinishLaunching. A
    // launch that returns false still counts as the one run.
    gShared = this;
    launched_ = true;
    Director::getInstance()->setEndHandler([] {
        destroyInstance();
        PlatformHost::get()->terminateProcess();
    });
    // The host's pause and resume reach the running application through the session.
    setLifecycleHandler([](bool entersBackground) {
        if (!gShared) return;
        if (entersBackground) {
            gShared->applicationDidEnterBackground();
        } else {
            gShared->applicationWillEnterForeground();
        }
    });
    return applicationDidFinishLaunching();
}

void Application::destroyInstance() {
    delete gShared;  // the destructor clears gShared
    HttpClient::destroyInstance();
}

}  // namespace engine
