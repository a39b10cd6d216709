/*
 * Runs a server and a desktop host as a pair in a private folder and collects the host's frame
 * times and memory. Files in that folder link the steps: the script and the device id go in, the
 * frame times come out, and a marker file holds the script until memory has been read. The first
 * failure is kept as text and makes a later run return at once.
 */
#include "HostSession.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace host_bench {

namespace {

namespace fs = std::filesystem;

constexpr double kBoundSeconds = 120;  // a whole run, however loaded the machine

// Needs sorted, non-empty input. For 250 values and a share of 0.99 the rank is ceil(247.5) = 248,
// so index 247 is returned; the lower bound of 1 keeps a share of 0 from wrapping below index 0.
double percentile(const std::vector<double>& sorted, double share) {
    const size_t rank = static_cast<size_t>(std::ceil(share * static_cast<double>(sorted.size())));
    return sorted[std::max<size_t>(rank, 1) - 1];
}

// "VmRSS:  123456 kB" and the like, in megabytes; 0 when the line is missing.
double statusMb(const std::string& status, const std::string& key) {
    const size_t at = status.find(key + ":");
    if (at == std::string::npos) return 0;
    std::istringstream line(status.substr(at + key.size() + 1));
    double kb = 0;
    line >> kb;
    return kb / 1024.0;
}

}  // namespace

FrameFigures figuresOf(std::vector<double> micros) {
    FrameFigures f;
    if (micros.empty()) return f;
    std::sort(micros.begin(), micros.end());
    f.frames = micros.size();
    f.p50Ms = percentile(micros, 0.50) / 1000.0;
    f.p99Ms = percentile(micros, 0.99) / 1000.0;
    f.maxMs = micros.back() / 1000.0;
    // The bound finds the first value above 8000 microseconds, so a frame of exactly 8 ms is not
    // counted.
    f.over8Ms = static_cast<size_t>(micros.end() - std::upper_bound(micros.begin(), micros.end(), 8000.0));
    return f;
}

HostSession::HostSession(const std::string& name, const std::vector<std::string>& serverSettings)
    : dir_((fs::temp_directory_path() / ("slots-host-bench-" + std::to_string(::getpid()) + "-" + name))
               .string()) {
    fs::remove_all(dir_);
    fs::create_directories(dir_ + "/server");
    fs::create_directories(dir_ + "/device");
    // A device of its own: a new guest each run.
    std::ofstream(path("device/device-id")) << name << "-" << ::getpid() << "\n";
    // A constructor cannot return false, so the failure is stored and run() reports it.
    if (!server_.start(SLOTS_SERVER, dir_ + "/server", serverSettings)) fail("slots-server did not start");
}

HostSession::~HostSession() {
    // The server works inside the folder, so it is stopped before the folder is deleted.
    server_.stop();
    fs::remove_all(dir_);
}

std::string HostSession::path(const std::string& file) const {
    return dir_ + "/" + file;
}

std::string HostSession::awaitMeasured() const {
    return "await-file 60 " + path("measured") + "\n";
}

bool HostSession::run(const std::string& script, const std::string& hostArguments,
                      const std::string& measureAfter) {
    if (!why_.empty()) return false;
    std::ofstream(path("input.txt")) << script;
    const std::string arguments = "--uncapped --frame-times '" + path("times.txt") + "' --data-dir '" +
                                  path("device") + "' --script '" + path("input.txt") + "' " + hostArguments;
    if (!host_.start(server_.lobbyUrl(), path("data"), arguments)) return fail("the host did not start");
    if (!measureAfter.empty()) {
        if (!host_.waitFor(measureAfter, kBoundSeconds))
            return fail("the run never logged \"" + measureAfter + "\"");
        // The script is still waiting for the marker here, which keeps the process and its /proc
        // entry alive during the read.
        std::ifstream status("/proc/" + std::to_string(host_.pid()) + "/status");
        std::stringstream text;
        text << status.rdbuf();
        memory_ = {statusMb(text.str(), "VmRSS"), statusMb(text.str(), "VmHWM")};
        // Written before the check below, so the script is released even when no memory figure was
        // found.
        std::ofstream(path("measured")) << "measured\n";
        if (memory_.rssMb <= 0) return fail("no resident set read for the host");
    }
    const int code = host_.wait();
    if (code != 0) return fail("the host ended with " + std::to_string(code));
    return true;
}

std::vector<double> HostSession::frameTimes() const {
    std::ifstream in(path("times.txt"));
    std::vector<double> micros;
    // A missing or empty file ends the loop at once and gives an empty list.
    for (double us = 0; in >> us;) micros.push_back(us);
    return micros;
}

// Keeps the first reason, as later ones tend to follow from it, and returns false so callers can
// return its result directly.
bool HostSession::fail(const std::string& why) {
    if (why_.empty()) why_ = why;
    return false;
}

}  // namespace host_bench
