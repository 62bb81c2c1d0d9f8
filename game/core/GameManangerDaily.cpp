/*
 * Works directly on the caller's save record and keeps no state between calls. Stored dates are
 * texts, so each one passes through readDate before it is compared or moved forward. freshMission
 * zeroes the same counters that taskValue reads by key, while missionsToCollect compares two flag
 * lists and changes neither. The current time comes in as an argument, so one call works with a
 * single moment throughout.
 */
#include "game/core/GameManangerDaily.h"

#include <optional>

#include "engine/core/Log.h"
#include "game/core/save/PlayerInfo.h"

namespace gamedaily {

namespace {
constexpr double kStaminaRecoveryMinutes = 5.0;
}

engine::DateTime readDate(const std::string& text, std::string_view field, engine::DateTime fallback) {
    if (text.empty()) return fallback;
    if (std::optional<engine::DateTime> date = engine::DateTime::parse(text)) return *date;
    engine::log::warning(engine::log::concat("GameMananger: ", field, " is not a date text (", text.size(),
                                             " characters); using ", fallback.toText()));
    return fallback;
}

// The year is compared first because the day number restarts: from 31 December (365) to 1 January
// (1) only the year test holds. Hours play no part, so two minutes across midnight are enough.
bool isLaterDay(const engine::DateTime& now, const engine::DateTime& since) {
    return now.year() > since.year() || (now.year() == since.year() && now.dayOfYear() > since.dayOfYear());
}

void freshMission(PlayerInfo& p, const engine::DateTime& now) {
    const engine::DateTime last = readDate(p.LastFreshMissionTime, "LastFreshMissionTime", engine::DateTime{});
    const engine::DateTime store = readDate(p._StoreBoxDate, "_StoreBoxDate", engine::DateTime{});
    // The store's free big box re-arms on a new day, by the same test as the missions.
    if (isLaterDay(now, store)) p.HaveOpenBigBox = false;
    // The big box is settled before this return because it has its own date; a call on a day
    // already stamped must leave the mission counters alone.
    if (!isLaterDay(now, last)) return;
    for (int* counter : {&p.CompleteLevelNum, &p.TurnTime, &p.HeadShotNum, &p.UpgradeTime, &p.NormalNum, &p.HardNum,
                         &p.HeroNum, &p.GetOnlineAwardTime, &p.OpenBoxTime, &p.WatchAdTime, &p.UpgradeTalent,
                         &p.MergeEquip})
        *counter = 0;
    for (int& collected : p.MissionComplete) collected = 0;
    p.IsTaskBoxReveived = false;
    p.LastFreshMissionTime = now.toText();
    p.IsCliksStore = false;
}

int missionsToCollect(const std::vector<int>* collected, const std::vector<int>& reached) {
    int count = 0;
    if (collected && collected->size() < reached.size())
        engine::log::warning(engine::log::concat("GameMananger: the save has ", collected->size(),
                                                 " mission flags for ", reached.size(),
                                                 " missions; the others count as not collected"));
    for (std::size_t i = 0; i < reached.size(); ++i) {
        // The size test comes before the index, so a short list is not read past its end:
        // collected {1} with reached {1, 1, 0} gives 1.
        const bool isCollected = collected && i < collected->size() && (*collected)[i] != 0;
        if (!isCollected && reached[i] == 1) ++count;
    }
    return count;
}

int taskValue(const PlayerInfo& p, const std::string& name) {
    if (name == "LEVEL") return p.CompleteLevelNum;
    if (name == "TURN") return p.TurnTime;
    if (name == "KILL") return p.HeadShotNum;
    if (name == "UPGRADE") return p.UpgradeTime;
    if (name == "NORMAL") return p.NormalNum;
    if (name == "HARD") return p.HardNum;
    if (name == "HERO") return p.HeroNum;
    if (name == "ONLINE") return p.GetOnlineAwardTime;
    if (name == "OPENBOX") return p.OpenBoxTime;
    if (name == "WATCHAD") return p.WatchAdTime;
    if (name == "TALENT") return p.UpgradeTalent;
    if (name == "EQUIP") return p.MergeEquip;
    return 0;
}

void spendStamina(PlayerInfo& p, const engine::DateTime& now) {
    p.tili -= 1;
    const engine::DateTime recovery = readDate(p.RecoverTime, "RecoverTime", now);
    // Recovery times queue up: at 12:00 a stored 12:03 becomes 12:08, while a past 11:50 becomes
    // 12:05.
    const engine::DateTime base = now >= recovery ? now : recovery;
    p.RecoverTime = base.addMinutes(kStaminaRecoveryMinutes).toText();
}

}  // namespace gamedaily
