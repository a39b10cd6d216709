// Told how a host image pick (PlatformAPI::openGallary) ended.
#pragma once

#include <string>

class PickImageObserver {
  public:
    virtual ~PickImageObserver() = default;
    virtual void failed(int status) = 0;
    virtual void picked(const std::string& path) = 0;
};
