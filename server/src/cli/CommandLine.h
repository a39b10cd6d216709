// The command line of slots-server: "serve" (the default) or "simulate", and --help.
#pragma once

namespace slotsrv {

int runCommandLine(int argc, char** argv);

}  // namespace slotsrv
