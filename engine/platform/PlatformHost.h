// What the engine asks of its host: the platform message box and the end of the process. The Java
// host answers when a Java VM is known; otherwise the null host logs (tests, tools).
#pragma once

#include <memory>
#include <string>

namespace engine {

class PlatformHost {
  public:
    virtual ~PlatformHost() = default;
    virtual void showMessageBox(const std::string& title, const std::string& message) = 0;
    virtual void terminateProcess() = 0;

    // The installed host, else the Java host when JniHelper has a VM, else the null host.
    static PlatformHost* get();
    // Replaces the host (tests); null returns to the default choice.
    static void install(std::unique_ptr<PlatformHost> host);
};

// The platform message box of the running host.
void showMessageBox(const std::string& title, const std::string& message);

}  // namespace engine
