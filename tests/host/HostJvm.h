// The JVM of the host tests: the desktop host's classes and the test hooks on the class path, and a
// data directory of this process for the simulated device services.
#pragma once

#include <string>

#include "engine/testing/jvm/TestJvm.h"

namespace enginetest {

// The data directory the host's services use in this process ("/tmp/slots-host-tests-<pid>").
std::string hostDataDir();
// Boots (once) and answers whether the VM runs.
bool bootHostJvm();

}  // namespace enginetest
