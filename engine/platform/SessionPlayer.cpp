// Sections: opening; readings; exchanges; host; frames.
#include "engine/platform/SessionPlayer.h"

#include <cinttypes>
#include <cstdio>
#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/GLView.h"
#include "engine/platform/SessionChecksum.h"
#include "engine/services/FileUtils.h"
#include "engine/services/UserDefault.h"

namespace engine {

namespace {

std::string hex(uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, value);
    return text;
}

std::string described(const TapeLine& line) {
    switch (line.kind) {
        case TapeLine::Kind::Clock:
            return "a " + line.name + " clock reading";
        case TapeLine::Kind::Seed:
            return "the random seed \"" + line.name + "\"";
        case TapeLine::Kind::Callout:
            return "the call-out " + line.name + "(" + line.text + ")";
        case TapeLine::Kind::Send:
            return "the request " + line.text;
        default:
            return "an event";
    }
}

}  // namespace

// --- opening -------------------------------------------------------------------------------------

std::unique_ptr<SessionPlayer> SessionPlayer::open(const std::string& path, const std::string& writableDir,
                                                   std::string& error) {
    // The recording is read before anything on disk is touched, so an unreadable one leaves the
    // writable path as it was.
    TapeReading reading = readTapeFile(path);
    if (!reading.tape) {
        error = "cannot replay " + path + ": " + reading.error;
        return nullptr;
    }
    auto player = std::make_unique<SessionPlayer>(std::move(*reading.tape));
    FileUtils* files = FileUtils::getInstance();
    if (!files->createDirectories(writableDir)) {
        error = "cannot replay " + path + ": cannot make the directory " + writableDir;
        return nullptr;
    }
    // This must come before getWritablePath() below, so that the recorded settings land in the
    // replay's directory. Empty settings write no file.
    files->setWritablePath(writableDir);
    const std::string settings = files->getWritablePath() + UserDefault::kFileName;
    if (!player->persisted_.empty() && !files->writeStringToFile(player->persisted_, settings)) {
        error = "cannot replay " + path + ": cannot write " + settings;
        return nullptr;
    }
    return player;
}

// Sorts the lines into queues by what will ask for them: clocks by name, seeds by source, answers
// and progress by ticket. The tape reader refuses frames that go backwards, so the front of a
// queue is its earliest line, which is why the methods below look no further.
SessionPlayer::SessionPlayer(Tape tape) : header_(tape.header) {
    for (TapeLine& line : tape.lines) {
        endFrame_ = std::max(endFrame_, line.frame);
        switch (line.kind) {
            case TapeLine::Kind::Store:
                persisted_ = line.text;
                break;
            case TapeLine::Kind::Clock:
                (line.name == "wall" ? wall_ : frameClock_).push_back(std::move(line));
                break;
            case TapeLine::Kind::Seed:
                seeds_[line.name].push_back(std::move(line));
                break;
            case TapeLine::Kind::Callout:
                callouts_.push_back(std::move(line));
                break;
            case TapeLine::Kind::Send:
                sends_.push_back(std::move(line));
                break;
            case TapeLine::Kind::Answer:
                answers_[line.number].push_back(std::move(line));
                break;
            case TapeLine::Kind::Progress:
                progress_[line.number].push_back(std::move(line));
                break;
            case TapeLine::Kind::Input:
                inputs_.push_back(std::move(line));
                break;
            case TapeLine::Kind::Check:
                checks_[line.frame] = line.number;
                break;
            case TapeLine::Kind::End:
                break;
        }
    }
}

// Keeps the first difference: once the state has left Running, later calls return at once, so the
// message names where the replay first went wrong.
void SessionPlayer::diverge(const std::string& what) {
    if (state_ != State::Running) return;
    state_ = State::Diverged;
    message_ = "replay: frame " + std::to_string(frame_) + " differs from the recording: " + what;
    log("%s", message_.c_str());
}

// Looks without taking: the pointer is into the queue, so callers compare and copy what they need
// before pop_front() destroys the line. Early and late both count as a difference; with a frame 12
// line in front, asking in frame 11 or 13 stops the replay.
const TapeLine* SessionPlayer::next(Queue& queue, const std::string& what) {
    if (state_ != State::Running) return nullptr;
    if (queue.empty()) {
        diverge("the library took " + what + " that the recording does not have");
        return nullptr;
    }
    if (queue.front().frame != frame_) {
        diverge("the library took " + what + " here; the recording has it at frame " +
                std::to_string(queue.front().frame));
        return nullptr;
    }
    return &queue.front();
}

// --- readings ------------------------------------------------------------------------------------

int64_t SessionPlayer::wallClockMillis() {
    if (const TapeLine* line = next(wall_, "a wall clock reading")) {
        lastWall_ = line->value;
        wall_.pop_front();
    }
    return lastWall_;
}

int64_t SessionPlayer::frameClockNanos() {
    if (const TapeLine* line = next(frameClock_, "a frame clock reading")) {
        lastFrameClock_ = line->value;
        frameClock_.pop_front();
    } else {
        // Once the replay has stopped, time still moves by 16666666 ns a call, one frame at 60 a
        // second, so code that waits for this clock to advance is not held up. The wall clock just
        // repeats its last reading.
        lastFrameClock_ += 1000000000 / 60;
    }
    return lastFrameClock_;
}

uint64_t SessionPlayer::randomSeed(const std::string& source) {
    uint64_t seed = 0;
    Queue& queue = seeds_[source];
    if (const TapeLine* line = next(queue, "the random seed \"" + source + "\"")) {
        seed = line->number;
        queue.pop_front();
    }
    return seed;
}

// --- exchanges -----------------------------------------------------------------------------------

uint64_t SessionPlayer::openExchange(const std::string& request) {
    // The recording was masked when written, so the text sent now must be masked the same way
    // before comparing. A token that differs between runs then makes no difference.
    const std::string shown = maskSecrets(request);
    const TapeLine* line = next(sends_, "the request " + shown);
    if (!line) return 0;
    if (line->text != shown) {
        diverge("expected the request " + line->text + ", the library sent " + shown);
        return 0;
    }
    // The recorded ticket is handed out again because answers_ and progress_ are keyed by it. It
    // is copied first, as pop_front() destroys the line.
    const uint64_t ticket = line->number;
    sends_.pop_front();
    return ticket;
}

std::optional<HttpExchange> SessionPlayer::takeExchange(uint64_t ticket) {
    auto found = answers_.find(ticket);
    if (state_ != State::Running || found == answers_.end() || found->second.empty()) return std::nullopt;
    // Unlike in next(), a poll at another frame is no difference: an answer recorded at frame 12
    // is held back in frames 10 and 11 and given to the first poll from 12 on.
    if (found->second.front().frame > frame_) return std::nullopt;
    HttpExchange outcome = std::move(found->second.front().exchange);
    answers_.erase(found);
    return outcome;
}

std::optional<ExchangeProgress> SessionPlayer::takeProgress(uint64_t ticket) {
    auto found = progress_.find(ticket);
    if (state_ != State::Running || found == progress_.end() || found->second.empty()) return std::nullopt;
    if (found->second.front().frame > frame_) return std::nullopt;
    const ExchangeProgress step = found->second.front().progress;
    found->second.pop_front();
    return step;
}

// --- host ----------------------------------------------------------------------------------------

std::string SessionPlayer::hostCall(const std::string& name, const std::string& argument, const HostCall&) {
    const std::string shown = maskSecrets(argument);
    const TapeLine* line = next(callouts_, "the call-out " + name + "(" + shown + ")");
    if (!line) return std::string();
    if (line->name != name || line->text != shown) {
        diverge("expected the call-out " + line->name + "(" + line->text + "), the library called " + name +
                "(" + shown + ")");
        return std::string();
    }
    std::string answer = line->answer;
    callouts_.pop_front();
    return answer;
}

std::string SessionPlayer::input(const SessionInput&) {
    // A replay gives the recorded events itself; whatever the host sends now is not part of it.
    return std::string();
}

// --- frames --------------------------------------------------------------------------------------

void SessionPlayer::beforeFrame() {
    // Events carry the number of the frame that had last begun when they arrived, so they are
    // given before ++frame_: one recorded with 5 is applied while frame_ is still 5, and the
    // readings its handling takes match lines of frame 5.
    while (state_ == State::Running && !inputs_.empty() && inputs_.front().frame <= frame_) {
        const SessionInput event = inputs_.front().input;
        inputs_.pop_front();
        applyInput(event);
    }
    ++frame_;
}

// The test is strictly less than, because lines of the current frame may still be taken after
// afterFrame(), by events applied in the next beforeFrame(). A call-out recorded at frame 7 and
// not taken passes the check of frame 7 and stops the replay in that of frame 8.
void SessionPlayer::checkNothingOverdue() {
    for (Queue* queue : {&wall_, &frameClock_, &callouts_, &sends_}) {
        if (!queue->empty() && queue->front().frame < frame_) {
            diverge("the library did not take " + described(queue->front()) +
                    " that the recording has at frame " + std::to_string(queue->front().frame));
            return;
        }
    }
}

void SessionPlayer::afterFrame() {
    if (state_ != State::Running) return;
    if (frame_ == 1) {
        const GLView* view = GLView::getShared();
        const Size size = view ? view->getFrameSize() : Size();
        if (view && (static_cast<int>(size.width) != header_.width ||
                     static_cast<int>(size.height) != header_.height)) {
            diverge("the recording was made on a " + std::to_string(header_.width) + "x" +
                    std::to_string(header_.height) + " surface, this one is " +
                    std::to_string(static_cast<int>(size.width)) + "x" +
                    std::to_string(static_cast<int>(size.height)));
            return;
        }
    }
    // Runs before the checksum, so a reading that was left out is named itself rather than the
    // picture it changed. It can diverge, hence the second look at state_ below.
    checkNothingOverdue();
    auto check = checks_.find(frame_);
    if (state_ == State::Running && check != checks_.end()) {
        const uint64_t drawn = frameChecksum();
        if (drawn != check->second) {
            diverge("expected the frame checksum " + hex(check->second) + ", the replay drew " + hex(drawn) +
                    " (the last checksum that matched was frame " + std::to_string(lastMatched_) + ")");
            return;
        }
        ++checked_;
        // Together with the failing frame this narrows the search: if frame 60 matched and 90 did
        // not, the picture went wrong in frames 61 to 90. 0 means that none has matched yet.
        lastMatched_ = frame_;
    }
    // endFrame_ is the highest frame among the lines, so a recording cut short without an end line
    // still finishes. After this, next() gives nothing and reports nothing.
    if (state_ == State::Running && frame_ >= endFrame_) {
        state_ = State::Finished;
        message_ = "replay: all " + std::to_string(frame_) + " frames as recorded (" +
                   std::to_string(checked_) + " checksums matched)";
        log("%s", message_.c_str());
    }
}

}  // namespace engine
