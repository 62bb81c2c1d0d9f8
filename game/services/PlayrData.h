#pragma once
// PlayrData: the body of every ranking request (fetch, score update, profile update): the
// player's power rating as the score of the kind "战斗力", with the ranking card's name and
// avatar. Written as one JSON object, keys in field order, an unknown device id as null.

#include <optional>
#include <string>

#include "engine/core/Json.h"

struct PlayrData {
    std::string app;
    std::optional<std::string> device_id;  // the advertising id; null until the platform gave it
    std::string rank_name;
    std::string score;  // the power rating as decimal text
    std::string name;
    std::string avatar;
    std::string country;  // the server reads the flag from here: always the avatar

    PlayrData(std::string app, std::optional<std::string> id, std::string rankname, std::string score,
              std::string name, std::string avatar);

    engine::Json toJson() const;
};
