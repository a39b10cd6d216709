// Sections: the installed session; applying host events; live session; null twin.
#include "engine/platform/Session.h"

#include <chrono>
#include <map>
#include <random>

#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace engine {

// --- the installed session -----------------------------------------------------------------------

namespace {

// Starts with a live session on first use and is never null afterwards, because setSession
// replaces null with a new LiveSession. That is why session() can dereference it unchecked.
std::unique_ptr<Session>& installed() {
    static std::unique_ptr<Session> current = std::make_unique<LiveSession>();
    return current;
}

std::map<std::string, HostEventHandler>& hostEventHandlers() {
    static std::map<std::string, HostEventHandler> handlers;
    return handlers;
}

std::function<void(bool)>& lifecycleHandler() {
    static std::function<void(bool)> handler;
    return handler;
}

}  // namespace

Session& session() {
    return *installed();
}

void setSession(std::unique_ptr<Session> next) {
    // The assignment destroys the previous session, so references obtained earlier from session()
    // end here.
    installed() = next ? std::move(next) : std::make_unique<LiveSession>();
    // Looks the session up at each reading instead of capturing it, so the clock never refers to a
    // replaced session.
    Director::getInstance()->setFrameClock([] { return session().frameClockNanos(); });
}

// --- applying host events ------------------------------------------------------------------------

void setLifecycleHandler(std::function<void(bool entersBackground)> handler) {
    lifecycleHandler() = std::move(handler);
}

// A second handler under the same name replaces the first; an empty one counts as missing in
// applyInput.
void setHostEventHandler(const std::string& name, HostEventHandler handler) {
    hostEventHandlers()[name] = std::move(handler);
}

// Both sessions defined here route their input to this function, so events act on the library the
// same way in each. Only a host event with a handler can return text; every other path ends in the
// empty string.
std::string applyInput(const SessionInput& event) {
    Director* director = Director::getInstance();
    switch (event.kind) {
        case SessionInput::Kind::TouchBegin:
            director->handleTouchesBegin(event.id, event.x, event.y);
            break;
        case SessionInput::Kind::TouchMove:
            director->handleTouchesMove(event.id, event.x, event.y);
            break;
        case SessionInput::Kind::TouchEnd:
            director->handleTouchesEnd(event.id, event.x, event.y);
            break;
        case SessionInput::Kind::TouchCancel:
            director->handleTouchesCancel(event.id, event.x, event.y);
            break;
        case SessionInput::Kind::KeyBack:
            director->handleKeyBack();
            break;
        case SessionInput::Kind::Pause:
        case SessionInput::Kind::Resume:
            // Pause passes true and Resume false; with no handler set, the event is dropped
            // without a log line.
            if (lifecycleHandler()) lifecycleHandler()(event.kind == SessionInput::Kind::Pause);
            break;
        case SessionInput::Kind::HostEvent: {
            // find, unlike operator[], does not add an entry for an unknown name.
            auto found = hostEventHandlers().find(event.name);
            if (found == hostEventHandlers().end() || !found->second) {
                log("session: no handler for host event %s", event.name.c_str());
                break;
            }
            return found->second(event.args);
        }
    }
    return std::string();
}

// --- live session --------------------------------------------------------------------------------

int64_t LiveSession::wallClockMillis() {
    using namespace std::chrono;
    // The system clock follows changes to the system time, so it can jump; frame timing uses the
    // steady clock below.
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t LiveSession::frameClockNanos() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

uint64_t LiveSession::randomSeed(const std::string&) {
    std::random_device entropy;
    // Joins two 32-bit draws into one 64-bit seed: draws of 1 and 2 would give 0x100000002. The
    // cast has to come before the shift, since shifting a 32-bit value by 32 is undefined.
    return (static_cast<uint64_t>(entropy()) << 32) | entropy();
}

uint64_t LiveSession::openExchange(const std::string&) {
    // Tickets count up from 1, so 0 is not handed out as the first one.
    return nextTicket_++;
}

std::string LiveSession::hostCall(const std::string&, const std::string&, const HostCall& call) {
    // An empty call gives an empty string; invoking an empty std::function would throw.
    return call ? call() : std::string();
}

std::string LiveSession::input(const SessionInput& event) {
    return applyInput(event);
}

// --- null twin -----------------------------------------------------------------------------------

int64_t NullSession::frameClockNanos() {
    // Integer division makes the step 16666666 ns, so the first reading is 16666666 and the second
    // 33333332. Time moves only when this is called.
    frameNanos_ += 1000000000 / 60;
    return frameNanos_;
}

std::optional<HttpExchange> NullSession::takeExchange(uint64_t) {
    // transferred stays false and status 0, so the outcome reads as no answer at all, not as an
    // HTTP error. Any ticket gets it on its first poll.
    HttpExchange outcome;
    outcome.code = -1;
    outcome.error = "no network";
    return outcome;
}

}  // namespace engine
