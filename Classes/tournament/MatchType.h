// Tournament kinds and the states of a match.
#pragma once

enum MatchType {
    MatchTypeZUT = 0,   // the fast match, the only kind the lobby shows
    MatchTypeBrek = 1,  // the regular match
};

enum MatchStatus {
    MatchStatusMatching = 0,  // a match is running
    MatchStatusFrozen = 1,    // ended, results final, the next one not started
    MatchStatusNone = 2,      // no match, or no answer yet
};
