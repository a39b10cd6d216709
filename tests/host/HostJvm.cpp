/*
 * Boots the tests' JVM with JNI checks on; the process id in its data directory keeps test
 * processes running together apart.
 */
#include "HostJvm.h"

#include <unistd.h>

namespace enginetest {

std::string hostDataDir() {
    return "/tmp/slots-host-tests-" + std::to_string(getpid());
}

bool bootHostJvm() {
    engine::testing::JvmOptions options;
    options.classPath = {SLOTS_TEST_CLASSPATH};
    options.checkJni = true;
    options.extraOptions = {"-Dslots.dataDir=" + hostDataDir()};
    return engine::testing::TestJvm::boot(options) != nullptr;
}

}  // namespace enginetest
