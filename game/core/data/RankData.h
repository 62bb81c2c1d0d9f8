#pragma once
// RankData: the player's ranking card, saved inside PlayerInfo and sent to the ranking server.

#include <string>

struct RankData {
    std::string gameID = "XQ";    // not read
    std::string equipmentID;      // not read
    std::string name;             // display name, edited in the profile panel
    float power = 0.0f;           // not read
    std::string state = "_0000_1";  // name of the chosen avatar picture
    int rank = 0;                 // not read

    // Names the player "player" followed by a random whole number 0..99 (the shared generator).
    RankData();
};
