/*
 * Chooses between help, simulation and server from the argument list, and returns the chosen
 * command's exit code to the caller.
 */
#include "cli/CommandLine.h"

#include <cstdio>
#include <string>
#include <vector>

#include "cli/ServeCommand.h"
#include "cli/SimulateCommand.h"
#include "config/Settings.h"

namespace slotsrv {

namespace {

void printUsage() {
    // This is a format string, so a literal percent sign is doubled; the single %s takes the
    // generated settings list.
    std::printf(
        "usage: slots-server [serve] [--config FILE] [--SETTING VALUE | --SETTING=VALUE]...\n"
        "       slots-server simulate --type A|B [--spins N] [--seed S] [--threads T]\n"
        "\n"
        "serve     runs the lobby server (paths at the root) and the game server (paths under /app/)\n"
        "          on one port until SIGINT or SIGTERM. A config file holds \"setting = value\" lines;\n"
        "          the command line wins over it. Settings:\n\n%s\n"
        "simulate  plays the machine of spin endpoint quorvelTypeA or quorvelTypeB N times (default\n"
        "          1000000, seed 1, every core) and prints its sheet: RTP with its 95 %% confidence\n"
        "          interval, hit frequency, standard deviation and volatility index.\n",
        Settings::describe().c_str());
}

}  // namespace

int runCommandLine(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Help is looked for in every position before a command is chosen, so "simulate --type A
    // --help" prints the usage and runs nothing.
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h" || arg == "help") {
            printUsage();
            return 0;
        }
    }
    if (!args.empty() && args[0] == "simulate") return runSimulate({args.begin() + 1, args.end()});
    // The word "serve" is dropped because the settings parser refuses positional arguments.
    if (!args.empty() && args[0] == "serve") args.erase(args.begin());
    return runServe(args);
}

}  // namespace slotsrv
