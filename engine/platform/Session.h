// The library's boundary with the outside world, as one seam: the clocks, the random seeds, the
// HTTP transports, the host's call-outs and the events the host sends in (touches, keys, life cycle,
// service results). A live session passes everything through; a recording also writes it down; a
// replay answers everything from a recording; the null twin is a fixed, offline world for tests.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// An event the host delivers into the library between two frames.
struct SessionInput {
    enum class Kind { TouchBegin, TouchMove, TouchEnd, TouchCancel, KeyBack, Pause, Resume, HostEvent };
    Kind kind = Kind::KeyBack;
    int id = 0;
    float x = 0;
    float y = 0;
    std::string name;                // host events: the entry's name
    std::vector<std::string> args;   // host events: its arguments
    std::vector<size_t> secretArgs;  // host events: the arguments a recording writes as "***"
};

// The outcome of one HTTP exchange as the library's transports hand it over.
struct HttpExchange {
    bool transferred = false;  // a complete answer arrived (any status)
    long status = 0;
    std::string body;
    int code = 0;  // the transport's own result code (0: done)
    std::string error;
};

struct ExchangeProgress {
    long received = 0;
    long expected = 0;
};

class Session {
  public:
    enum class State { Running, Finished, Diverged };
    using HostCall = std::function<std::string()>;

    virtual ~Session() = default;

    // --- clock and random ---------------------------------------------------------------------
    virtual int64_t wallClockMillis() = 0;  // since the epoch
    virtual int64_t frameClockNanos() = 0;  // monotonic, read once per real-clock frame
    virtual uint64_t randomSeed(const std::string& source) = 0;

    // --- transports ---------------------------------------------------------------------------
    // True when outcomes come from here and nothing may go on the network.
    virtual bool feedsTransport() const = 0;
    // A request about to go out ("GET <url>" or "POST <url> <body>"); the ticket names its exchange.
    virtual uint64_t openExchange(const std::string& request) = 0;
    // Live transports report what they hand over, on the main thread.
    virtual void exchangeProgressed(uint64_t ticket, const ExchangeProgress& progress) = 0;
    virtual void exchangeDelivered(uint64_t ticket, const HttpExchange& outcome) = 0;
    // Fed transports poll once per frame: the outcome or progress due by this frame.
    virtual std::optional<HttpExchange> takeExchange(uint64_t ticket) = 0;
    virtual std::optional<ExchangeProgress> takeProgress(uint64_t ticket) = 0;

    // --- host ---------------------------------------------------------------------------------
    // A call-out to the host; `call` performs it and answers its text ("" for a void call).
    virtual std::string hostCall(const std::string& name, const std::string& argument,
                                 const HostCall& call) = 0;
    // An event from the host, applied to the library (see applyInput); a host event's answer.
    virtual std::string input(const SessionInput& event) = 0;

    // --- frames -------------------------------------------------------------------------------
    // Around every frame the host renders.
    virtual void beforeFrame() {}
    virtual void afterFrame() {}
    // The host's run ends.
    virtual void finish() {}
    virtual State state() const { return State::Running; }
    // Why a replay stopped, or what it matched.
    virtual std::string message() const { return std::string(); }
};

// The session in force; a live one until another is installed.
Session& session();
// Installs `next` (null: a live session again) and hands the director its frame clock.
void setSession(std::unique_ptr<Session> next);

// What an event does to the library: touches and the back key to the director, pause and resume
// to the life-cycle handler, host events to the handler registered under their name (whose answer goes
// back to the host; a replay drops it).
std::string applyInput(const SessionInput& event);
using HostEventHandler = std::function<std::string(const std::vector<std::string>& args)>;
// Pause and resume go here; the running application installs it.
void setLifecycleHandler(std::function<void(bool entersBackground)> handler);
void setHostEventHandler(const std::string& name, HostEventHandler handler);

// Passes everything through to the system, the network and the host.
class LiveSession : public Session {
  public:
    int64_t wallClockMillis() override;
    int64_t frameClockNanos() override;
    uint64_t randomSeed(const std::string& source) override;
    bool feedsTransport() const override { return false; }
    uint64_t openExchange(const std::string& request) override;
    void exchangeProgressed(uint64_t, const ExchangeProgress&) override {}
    void exchangeDelivered(uint64_t, const HttpExchange&) override {}
    std::optional<HttpExchange> takeExchange(uint64_t) override { return std::nullopt; }
    std::optional<ExchangeProgress> takeProgress(uint64_t) override { return std::nullopt; }
    std::string hostCall(const std::string& name, const std::string& argument, const HostCall& call) override;
    std::string input(const SessionInput& event) override;

  private:
    uint64_t nextTicket_ = 1;
};

// The null twin: a wall clock that stands still, frames of exactly 1/60 s, seed 0, no host, and
// every exchange failing at once ("no network").
class NullSession : public Session {
  public:
    static constexpr int64_t kWallClockMillis = 1700000000000;

    int64_t wallClockMillis() override { return kWallClockMillis; }
    int64_t frameClockNanos() override;
    uint64_t randomSeed(const std::string&) override { return 0; }
    bool feedsTransport() const override { return true; }
    uint64_t openExchange(const std::string&) override { return nextTicket_++; }
    void exchangeProgressed(uint64_t, const ExchangeProgress&) override {}
    void exchangeDelivered(uint64_t, const HttpExchange&) override {}
    std::optional<HttpExchange> takeExchange(uint64_t ticket) override;
    std::optional<ExchangeProgress> takeProgress(uint64_t) override { return std::nullopt; }
    std::string hostCall(const std::string&, const std::string&, const HostCall&) override { return ""; }
    std::string input(const SessionInput& event) override { return applyInput(event); }

  private:
    uint64_t nextTicket_ = 1;
    int64_t frameNanos_ = 0;
};

}  // namespace engine
