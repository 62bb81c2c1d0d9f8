#pragma once
// The game manager's daily reset and missions, on the save record: the new-day test, the reset of
// the daily counters, the missions waiting to be collected, a mission key's counter, and the
// stamina recovery time. Called by GameMananger (FreshMission, ComputeMiss, GetTaskValue,
// ReduceTiLi) with the record of the current call.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"

struct PlayerInfo;

namespace gamedaily {

// A stored date text, or `fallback` for an empty one; a text that doesn't parse is logged (naming
// `field`) and taken as `fallback` too.
engine::DateTime readDate(const std::string& text, std::string_view field, engine::DateTime fallback);

// A new calendar day has begun at `now` since `since`: a later year, or the same year and a later
// day of the year. A clock set back into an earlier year is not a new day.
bool isLaterDay(const engine::DateTime& now, const engine::DateTime& since);

// The daily reset at `now`: the store's free big box re-arms on a new day since _StoreBoxDate;
// on a new day since LastFreshMissionTime the daily counters and collected flags start over and
// the time is stamped.
void freshMission(PlayerInfo& p, const engine::DateTime& now);

// Missions reached today (`reached[i] == 1`) and not collected (`collected`, null without a
// save). A save with fewer flags than missions is logged; the others count as not collected.
int missionsToCollect(const std::vector<int>* collected, const std::vector<int>& reached);

// Today's counter of a mission key ("LEVEL", "KILL", ...; exact, case-sensitive); 0 otherwise.
int taskValue(const PlayerInfo& p, const std::string& name);

// Spends one stamina point: the next recovery is 5 minutes after the later of `now` and the
// stored recovery time.
void spendStamina(PlayerInfo& p, const engine::DateTime& now);

}  // namespace gamedaily
