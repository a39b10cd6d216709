// A replay: everything the library takes from outside comes from a recording, at the frames it was
// recorded on, and the host's events are given again at theirs. Nothing reaches the network or the
// host. The first thing that differs from the recording (a reading, request or call-out the library
// did not take as recorded, or a frame checksum) stops the replay with a message naming the frame.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "engine/platform/Session.h"
#include "engine/platform/SessionTape.h"

namespace engine {

class SessionPlayer : public Session {
  public:
    // Null with `error` set when the recording cannot be read. The persisted settings of the
    // recording are put into a fresh writable directory, `writableDir` (created).
    static std::unique_ptr<SessionPlayer> open(const std::string& path, const std::string& writableDir,
                                               std::string& error);
    explicit SessionPlayer(Tape tape);

    int64_t wallClockMillis() override;
    int64_t frameClockNanos() override;
    uint64_t randomSeed(const std::string& source) override;
    bool feedsTransport() const override { return true; }
    uint64_t openExchange(const std::string& request) override;
    void exchangeProgressed(uint64_t, const ExchangeProgress&) override {}
    void exchangeDelivered(uint64_t, const HttpExchange&) override {}
    std::optional<HttpExchange> takeExchange(uint64_t ticket) override;
    std::optional<ExchangeProgress> takeProgress(uint64_t ticket) override;
    std::string hostCall(const std::string& name, const std::string& argument, const HostCall& call) override;
    std::string input(const SessionInput& event) override;
    void beforeFrame() override;
    void afterFrame() override;
    State state() const override { return state_; }
    std::string message() const override { return message_; }

    const TapeHeader& header() const { return header_; }
    const std::string& persistedSettings() const { return persisted_; }

  private:
    using Queue = std::deque<TapeLine>;
    // The next recorded line of `queue`, which the library takes now: null (and the replay stops)
    // when there is none or it belongs to another frame.
    const TapeLine* next(Queue& queue, const std::string& what);
    void checkNothingOverdue();
    void diverge(const std::string& what);

    TapeHeader header_;
    std::string persisted_;
    Queue wall_, frameClock_, callouts_, sends_, inputs_;
    std::map<std::string, Queue> seeds_;
    std::map<uint64_t, Queue> answers_, progress_;
    std::map<uint64_t, uint64_t> checks_;
    uint64_t endFrame_ = 0;
    uint64_t frame_ = 0;
    int64_t lastWall_ = 0;
    int64_t lastFrameClock_ = 0;
    size_t checked_ = 0;
    uint64_t lastMatched_ = 0;
    State state_ = State::Running;
    std::string message_;
};

}  // namespace engine
