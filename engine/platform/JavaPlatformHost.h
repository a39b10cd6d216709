// The Java host: static methods of com.tolvari.engine.EngineHelper, called through JniHelper.
#pragma once

#include "engine/platform/PlatformHost.h"

namespace engine {

class JavaPlatformHost : public PlatformHost {
  public:
    static constexpr const char* kHelperClass = "com/tolvari/engine/EngineHelper";

    // EngineHelper.showMessageBox(String title, String message); logged when the class is absent.
    void showMessageBox(const std::string& title, const std::string& message) override;
    // EngineHelper.terminateProcess(); logged when the class is absent.
    void terminateProcess() override;
};

}  // namespace engine
