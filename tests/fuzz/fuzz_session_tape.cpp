// Fuzzes the reader of recorded sessions; whatever it accepts is written back out.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/platform/SessionTape.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const engine::TapeReading reading = engine::readTape(in);
    if (reading.tape) {
        for (const engine::TapeLine& line : reading.tape->lines) engine::tapeLine(line);
    }
    return 0;
}
