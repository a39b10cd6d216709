// The file a recorded session lives in: JSON lines, a header line first, then one line per thing
// the library took from outside or the host gave it, each stamped with its frame. The format is
// described in engine/README.md ("Recorded sessions"); this is its only reader and writer.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Session.h"

namespace engine {

struct TapeHeader {
    static constexpr int kVersion = 1;
    int version = kVersion;
    int width = 960;
    int height = 640;
    int checksumEvery = 30;  // frames between two checksums
};

struct TapeLine {
    enum class Kind { Store, Clock, Seed, Callout, Send, Answer, Progress, Input, Check, End };
    Kind kind = Kind::End;
    uint64_t frame = 0;
    std::string name;     // clock: "wall" or "frame"; seed: its source; callout: the method
    std::string text;     // store: the persisted settings; callout: its argument; send: the request
    std::string answer;   // callout: the host's answer
    int64_t value = 0;    // clock: the reading
    uint64_t number = 0;  // seed: the seed; send, answer, progress: the ticket; check: the checksum
    HttpExchange exchange;
    ExchangeProgress progress;
    SessionInput input;
};

struct Tape {
    TapeHeader header;
    std::vector<TapeLine> lines;
};

struct TapeReading {
    std::optional<Tape> tape;
    std::string error;  // "line N: why" when the tape is empty
};

// Refuses anything that is not a whole, well-formed recording of a version this code knows.
TapeReading readTape(std::istream& in);
TapeReading readTapeFile(const std::string& path);

// One line each, without the newline; every text passes through maskSecrets first.
std::string headerLine(const TapeHeader& header);
std::string tapeLine(const TapeLine& line);

// Values that must never be written down: query or form values (`name=value`) and JSON string
// members (`"name":"value"`) whose name is one of the secret names become "***".
std::string maskSecrets(const std::string& text);
// The secret names; "token", "secret", "password" and "key" are always among them.
void addSecretName(const std::string& name);

}  // namespace engine
