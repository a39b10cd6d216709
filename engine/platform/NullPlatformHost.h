// The host without a platform: message boxes and end requests are logged and remembered.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/PlatformHost.h"

namespace engine {

class NullPlatformHost : public PlatformHost {
  public:
    void showMessageBox(const std::string& title, const std::string& message) override;
    void terminateProcess() override;

    // (title, message) of every message box, oldest first.
    const std::vector<std::pair<std::string, std::string>>& messages() const { return messages_; }
    int terminateRequests() const { return terminateRequests_; }

  private:
    std::vector<std::pair<std::string, std::string>> messages_;
    int terminateRequests_ = 0;
};

}  // namespace engine
