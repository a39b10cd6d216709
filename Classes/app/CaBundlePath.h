// The CA bundle TLS peer checks trust: the build setting, or on desktop and test builds the
// environment variable SLOTS_CA_BUNDLE when it is set (a development CA for a local HTTPS server).
#pragma once

#include <string>

std::string caBundlePath();
