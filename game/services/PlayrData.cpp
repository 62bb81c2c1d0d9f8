/*
 * Fills the ranking request body by moving in its parts, then writes it as JSON.
 */
#include "game/services/PlayrData.h"

#include <utility>

// The country is copied from the member avatar, since avatar_ has been moved from by then; avatar
// must stay declared before country.
PlayrData::PlayrData(std::string app_, std::optional<std::string> id, std::string rankname, std::string score_,
                     std::string name_, std::string avatar_)
    : app(std::move(app_)),
      device_id(std::move(id)),
      rank_name(std::move(rankname)),
      score(std::move(score_)),
      name(std::move(name_)),
      avatar(std::move(avatar_)),
      country(avatar) {}

engine::Json PlayrData::toJson() const {
    engine::Json out = engine::Json::object();
    out["app"] = app;
    out["device_id"] = device_id ? engine::Json(*device_id) : engine::Json(nullptr);
    out["rank_name"] = rank_name;
    out["score"] = score;
    out["name"] = name;
    out["avatar"] = avatar;
    out["country"] = country;
    return out;
}
