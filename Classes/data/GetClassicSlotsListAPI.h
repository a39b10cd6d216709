// The lobby configuration from the game server: machines, store packages, first-purchase offers,
// tournament switches and maintenance.
#pragma once

#include "network/BaseNetworkRequest.h"

namespace QLV_API {

class GetClassicSlotsListAPI : public BaseNetworkRequest {
  public:
    static constexpr int kSkin = 200;

    // Empties the data centre's machine list until the answer arrives.
    static GetClassicSlotsListAPI* create(KVHTTPRequestDelegate* delegate);

  protected:
    void decodeAnswer(const Json::Value& root, const std::string& body) override;

  private:
    void decodeConfiguration(const Json::Value& root);
};

}  // namespace QLV_API
