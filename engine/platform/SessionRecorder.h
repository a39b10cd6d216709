// A live session that writes down, as it happens, everything the library takes from outside and
// every event the host gives it, and a checksum of every Nth frame (see SessionTape.h).
#pragma once

#include <fstream>
#include <memory>
#include <mutex>
#include <string>

#include "engine/platform/Session.h"
#include "engine/platform/SessionTape.h"

namespace engine {

class SessionRecorder : public LiveSession {
  public:
    // Null with `error` set when the file cannot be written. Takes the persisted settings as they
    // are now, so open it before the application starts.
    static std::unique_ptr<SessionRecorder> open(const std::string& path, const TapeHeader& header,
                                                 std::string& error);

    int64_t wallClockMillis() override;
    int64_t frameClockNanos() override;
    uint64_t randomSeed(const std::string& source) override;
    uint64_t openExchange(const std::string& request) override;
    void exchangeProgressed(uint64_t ticket, const ExchangeProgress& progress) override;
    void exchangeDelivered(uint64_t ticket, const HttpExchange& outcome) override;
    std::string hostCall(const std::string& name, const std::string& argument, const HostCall& call) override;
    std::string input(const SessionInput& event) override;
    void beforeFrame() override;
    void afterFrame() override;
    void finish() override;

  private:
    SessionRecorder(std::ofstream out, const TapeHeader& header);
    TapeLine line(TapeLine::Kind kind);
    void write(const TapeLine& line);

    std::mutex mutex_;  // the file and the frame; readings may come from any thread
    std::ofstream out_;
    TapeHeader header_;
    uint64_t frame_ = 0;
    bool finished_ = false;
};

}  // namespace engine
