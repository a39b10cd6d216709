/*
 * Carries the server from its arguments to an orderly stop: settings, signals, creation, start,
 * then a wait for a stop signal. It returns 2 for bad arguments, 1 when creation or start fails,
 * and 0 after a stop.
 */
#include "cli/ServeCommand.h"

#include <csignal>
#include <cstdio>

#include "config/Settings.h"
#include "service/ServerApp.h"

namespace slotsrv {

int runServe(const std::vector<std::string>& args) {
    Settings settings;
    Status parsed = settings.applyArguments(args);
    if (!parsed) {
        std::fprintf(stderr, "slots-server: %s (see --help)\n", parsed.error().message.c_str());
        return 2;
    }
    // Every thread inherits the blocked signals; only sigwait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Must precede the app's creation and start: a thread begun earlier would leave SIGTERM
    // unblocked, and the signal could end the process before stop() runs.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Otherwise writing to a closed connection could kill the process.
    std::signal(SIGPIPE, SIG_IGN);

    SystemClock clock;
    Result<std::unique_ptr<ServerApp>> app = ServerApp::create(settings, clock);
    if (!app) {
        std::fprintf(stderr, "slots-server: %s\n", app.error().message.c_str());
        return 1;
    }
    Result<int> port = app.value()->start();
    if (!port) {
        std::fprintf(stderr, "slots-server: %s\n", port.error().message.c_str());
        return 1;
    }
    std::printf("slots-server listening on %s (lobby paths at /, game paths at /app/)\n",
                app.value()->gameServerUrl().c_str());
    std::fflush(stdout);
    int received = 0;
    sigwait(&stopSignals, &received);
    std::printf("slots-server: signal %d, shutting down\n", received);
    std::fflush(stdout);
    app.value()->stop();
    std::printf("slots-server stopped\n");
    return 0;
}

}  // namespace slotsrv
