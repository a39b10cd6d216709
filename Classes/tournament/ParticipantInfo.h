// A player's public profile in the tournament lists.
#pragma once

#include <json/forwards.h>

#include <string>

struct ParticipantInfo {
    bool exists = false;  // the row came with a "player_info" that is not null
    int level = 0;
    std::string playerId;
    std::string avatarUrl;
    int device = 0;
    std::string name;  // "unknown" when a profile came without a name; empty without a profile
    long long credits = 0;

    // The profile of a row's "player_info"; a null or absent one gives a profile that does not exist.
    static ParticipantInfo fromJson(const Json::Value& playerInfo);
};
