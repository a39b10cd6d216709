// The application base class: the game derives from it and the host's renderer-init entry runs it.
#pragma once

namespace engine {

class Application {
  public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The running application, or null before run() and after destroyInstance().
    static Application* getInstance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Makes this the shared application, which the engine owns from now on (destroyInstance deletes
    // it), connects Director::end() to the end of the process, and calls
    // applicationDidFinishLaunching once. Returns its answer; false for a second run.
    bool run();

    // Deletes the shared application (its destructor is the destruction hook) and stops the HTTP
    // client. Director::end() does this before it asks the host to end the process.
    static void destroyInstance();

  private:
    bool launched_ = false;
};

}  // namespace engine
