// slots-server: the reference lobby and game server (serve, the default) and its slot-math
// simulation (simulate). All the work is in the slots_server library.
#include "cli/CommandLine.h"

int main(int argc, char** argv) {
    return slotsrv::runCommandLine(argc, argv);
}
