/*
 * Passes readings, requests, host calls and input through to the live session and appends a line
 * for them to the tape, stamped with the current frame; exchange progress and answers are just
 * written down. open() writes the header and then the stored settings at frame 0, beforeFrame()
 * advances the frame, afterFrame() adds a due checksum and flushes, and finish() closes the tape.
 * The file, the frame counter and the finished flag are shared between threads, so line() and
 * write() need mutex_ held, except in open(), where no other thread can have the recorder yet.
 */
#include "engine/platform/SessionRecorder.h"

#include <utility>

#include "engine/platform/SessionChecksum.h"
#include "engine/services/FileUtils.h"
#include "engine/services/UserDefault.h"

namespace engine {

std::unique_ptr<SessionRecorder> SessionRecorder::open(const std::string& path, const TapeHeader& header,
                                                       std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write the recording " + path;
        return nullptr;
    }
    std::unique_ptr<SessionRecorder> recorder(new SessionRecorder(std::move(out), header));
    // Written even when no settings file exists; its text is then empty, which the player takes to
    // mean that there is no file to make.
    TapeLine store = recorder->line(TapeLine::Kind::Store);
    FileUtils* files = FileUtils::getInstance();
    const std::string settings = files->getWritablePath() + UserDefault::kFileName;
    if (files->isFileExist(settings)) store.text = files->getStringFromFile(settings);
    recorder->write(store);
    return recorder;
}

SessionRecorder::SessionRecorder(std::ofstream out, const TapeHeader& header)
    : out_(std::move(out)), header_(header) {
    out_ << headerLine(header_) << '\n';
}

TapeLine SessionRecorder::line(TapeLine::Kind kind) {
    TapeLine line;
    line.kind = kind;
    line.frame = frame_;
    return line;
}

void SessionRecorder::write(const TapeLine& line) {
    // Lines that come after finish() are dropped, so callers still get their live readings once
    // the file is closed.
    if (!finished_) out_ << tapeLine(line) << '\n';
}

int64_t SessionRecorder::wallClockMillis() {
    const int64_t now = LiveSession::wallClockMillis();
    std::lock_guard<std::mutex> lock(mutex_);
    TapeLine reading = line(TapeLine::Kind::Clock);
    reading.name = "wall";
    reading.value = now;
    write(reading);
    return now;
}

int64_t SessionRecorder::frameClockNanos() {
    const int64_t now = LiveSession::frameClockNanos();
    std::lock_guard<std::mutex> lock(mutex_);
    TapeLine reading = line(TapeLine::Kind::Clock);
    reading.name = "frame";
    reading.value = now;
    write(reading);
    return now;
}

uint64_t SessionRecorder::randomSeed(const std::string& source) {
    const uint64_t seed = LiveSession::randomSeed(source);
    std::lock_guard<std::mutex> lock(mutex_);
    TapeLine reading = line(TapeLine::Kind::Seed);
    reading.name = source;
    reading.number = seed;
    write(reading);
    return seed;
}

uint64_t SessionRecorder::openExchange(const std::string& request) {
    const uint64_t ticket = LiveSession::openExchange(request);
    std::lock_guard<std::mutex> lock(mutex_);
    TapeLine sent = line(TapeLine::Kind::Send);
    sent.number = ticket;
    sent.text = request;
    write(sent);
    return ticket;
}

void SessionRecorder::exchangeProgressed(uint64_t ticket, const ExchangeProgress& progress) {
    std::lock_guard<std::mutex> lock(mutex_);
    TapeLine step = line(TapeLine::Kind::Progress);
    step.number = ticket;
    step.progress = progress;
    write(step);
}

void SessionRecorder::exchangeDelivered(uint64_t ticket, const HttpExchange& outcome) {
    std::lock_guard<std::mutex> lock(mutex_);
    TapeLine answer = line(TapeLine::Kind::Answer);
    answer.number = ticket;
    answer.exchange = outcome;
    write(answer);
}

std::string SessionRecorder::hostCall(const std::string& name, const std::string& argument,
                                      const HostCall& call) {
    // The live call runs before the lock is taken: mutex_ is not recursive, so a host call that
    // itself took a clock reading would otherwise block on it.
    const std::string answer = LiveSession::hostCall(name, argument, call);
    std::lock_guard<std::mutex> lock(mutex_);
    TapeLine callout = line(TapeLine::Kind::Callout);
    callout.name = name;
    callout.text = argument;
    callout.answer = answer;
    write(callout);
    return answer;
}

std::string SessionRecorder::input(const SessionInput& event) {
    {
        // The event goes on the tape before it is handled, so it stands ahead of the readings it
        // causes. The lock is released first because those readings take it too.
        std::lock_guard<std::mutex> lock(mutex_);
        TapeLine given = line(TapeLine::Kind::Input);
        given.input = event;
        write(given);
    }
    return LiveSession::input(event);
}

void SessionRecorder::beforeFrame() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++frame_;
}

void SessionRecorder::afterFrame() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Needs a checksumEvery other than 0; with 30, frames 30, 60 and 90 get a line.
    if (frame_ % static_cast<uint64_t>(header_.checksumEvery) == 0) {
        TapeLine check = line(TapeLine::Kind::Check);
        check.number = frameChecksum();
        write(check);
    }
    out_.flush();
}

void SessionRecorder::finish() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (finished_) return;
    // Must precede finished_, or write() would drop it. Its frame number tells the player how far
    // to run when the last frames left no other line.
    write(line(TapeLine::Kind::End));
    finished_ = true;
    out_.close();
}

}  // namespace engine
