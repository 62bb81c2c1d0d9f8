#pragma once
// The game manager's earnings arithmetic: the gold earned while away, computed once at start-up
// from the save, and the online gold that accrues while playing. Pure functions of their inputs
// (no world, no save), called by GameMananger::ActiveAwared and AddAwerad.

#include <optional>

#include "engine/core/DateTime.h"

namespace gameearnings {

constexpr float kEarningsCap = 6000.0f;  // the most gold either earnings pot holds at start
constexpr int kGoldPerOfflineHour = 1800;
constexpr float kOnlineAccrualCeiling = 99999.0f;  // the online pot stops growing above this

struct AwayEarnings {
    float online = 0.0f;  // the online gold saved when the game last quit, capped
    int offline = 0;      // the earnings while away, capped
};

// What the game starts with: `savedOnlineGold` (PlayerInfo::DifGold) and `savedOffline`
// (PlayerInfo::_Offlineearnings) plus 1800 gold per whole hour of `hoursAway`, each capped at
// 6000. A clock set back (negative hours) earns nothing rather than taking saved gold away.
AwayEarnings awayEarnings(int savedOnlineGold, int savedOffline, double hoursAway);

// Whether an online step is due: the pot is at most the ceiling and the seconds part of the gap
// since the last step is at least 1. Only the seconds part counts, as a clock shows it (a gap of
// 65 s is 1 min 5 s): after a minute or more in the background the whole minutes are lost.
bool onlineStepDue(float pot, engine::TimeSpan sinceLastStep);
// The gold one step adds: `goldPerMinute` / 60 for each second of the gap's seconds part.
float onlineStepGold(float goldPerMinute, engine::TimeSpan sinceLastStep);
// What collecting the online pot pays: `times` the whole gold in it, as an int.
int collectedOnlineGold(int times, float pot);

// The seconds part (-59..59) of a time span.
int secondsComponent(engine::TimeSpan span);
// `value` truncated to an int; out of range saturates, NaN is 0.
int clampToInt(double value);

}  // namespace gameearnings
