// The settings that exist only for development and tests (forced spin outcomes). They are off by
// default and refused unless the server runs in demo mode, the server's development mode, so a
// real deployment (demo false) can never hand out outcomes on demand.
#pragma once

#include "config/Settings.h"
#include "util/Result.h"

namespace slotsrv {

// An error naming the first development setting given without demo mode.
Status checkDevelopmentSettings(const Settings& settings);

}  // namespace slotsrv
