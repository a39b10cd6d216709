// A host run driven line by line: the test writes script steps to the host's standard input and
// reads what the run logs in answer, so it can follow whatever the game does (an error dialog where
// a machine was expected) instead of replaying a fixed script.
#pragma once

#include <string>
#include <vector>

#include "HostProcess.h"

namespace soak {

class HostConversation {
  public:
    // `scale`: surface pixels per pixel of the game's 960 x 640 layout; `marker` a file that exists,
    // which sync() awaits to learn that the steps before it have run.
    HostConversation(e2e::HostProcess& host, float scale, std::string marker);

    // A tap at a point of the 960 x 640 layout (origin top left).
    void tap(int x, int y);
    // Any other step (wait, back, screenshot).
    void step(const std::string& line);
    // Where the next search starts: what is logged after this point answers later questions.
    void mark();
    void markAt(size_t offset) { mark_ = offset; }
    // The index in `texts` of the first one logged since the mark, waiting up to `seconds` of real
    // time; -1 when none came (or the host ended). The mark moves past the line found.
    int await(const std::vector<std::string>& texts, double seconds);
    // The same, bounded by `gameSeconds` of the run's own time (frames, however slowly they come on a
    // loaded machine): what the game does takes game time.
    int awaitGame(const std::vector<std::string>& texts, double gameSeconds);
    // True once every step sent so far has run (plus `seconds` of game time); false when the host
    // does not get there within a bound.
    bool sync(double seconds = 0.25);
    // What was logged since the mark.
    std::string sinceMark() const;
    bool alive() const { return alive_; }

  private:
    void send(const std::string& line);

    e2e::HostProcess& host_;  // borrowed: the driver owns it
    float scale_;
    std::string marker_;
    size_t mark_ = 0;
    int lines_ = 0;  // lines written, as the host numbers them
    bool alive_ = true;
};

}  // namespace soak
