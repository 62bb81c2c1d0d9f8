/*
 * Repairs a loaded save record in place: Repair runs four passes over the same record and adds up
 * what they changed. Missing fields are filled first, so the later passes check the filled values
 * too. Fixed ranges come next, then limits looked up in the data tables together with the carried
 * guns. Dates come last, because the stamina recovery time is worked out from stamina that must
 * already be in range. The clamp and restamp helpers share one contract: leave a good value alone
 * and return false, or repair it, write one log line and return true.
 */
#include "game/core/save/PlayerInfoRepair.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/data/Data.h"
#include "game/core/data/JsonReadContext.h"

namespace {

// The largest int, so no value can lie above it. clampInt also compares against it to choose the
// wording of its log line: "below low" for a one-sided range, "out of low..high" for the rest.
constexpr int kNoCeiling = std::numeric_limits<int>::max();

// Every whole-number field with its valid range.
struct IntRange {
    std::string_view name;
    // A pointer to member lets ClampRanges handle the whole table in one loop, as record.*member;
    // adding a row is enough to have another field clamped.
    int PlayerInfo::*member;
    int low;
    int high;
};

// Both limits are inclusive: a stored wave of 0 becomes 1 and a herowave of 144 becomes 136.
// HandA, HandB and _CrossPromoteOpenWave are not listed because the nearest limit would be a wrong
// repair for them; they are looked up or take the new-save value instead.
const IntRange kIntRanges[] = {
    {"wave", &PlayerInfo::wave, 1, PlayerInfoRepair::kMaxLevel},
    {"herowave", &PlayerInfo::herowave, 1, PlayerInfoRepair::kMaxHeroProgress},
    {"trueWave", &PlayerInfo::trueWave, 1, PlayerInfoRepair::kMaxLevel},
    {"DailyWinWave", &PlayerInfo::DailyWinWave, 0, PlayerInfoRepair::kMaxLevel},
    {"tili", &PlayerInfo::tili, 0, PlayerInfoRepair::kMaxStamina},
    {"Sensitivity", &PlayerInfo::Sensitivity, 0, PlayerInfoRepair::kMaxSensitivity},
    {"fighting", &PlayerInfo::fighting, 0, kNoCeiling},
    {"gold", &PlayerInfo::gold, 0, kNoCeiling},
    {"diamond", &PlayerInfo::diamond, 0, kNoCeiling},
    {"DifGold", &PlayerInfo::DifGold, 0, kNoCeiling},
    {"_Offlineearnings", &PlayerInfo::_Offlineearnings, 0, kNoCeiling},
    {"HelmetLevel", &PlayerInfo::HelmetLevel, 0, kNoCeiling},
    {"ArmorLevel", &PlayerInfo::ArmorLevel, 0, kNoCeiling},
    {"OfflineLevel", &PlayerInfo::OfflineLevel, 0, kNoCeiling},
    {"ParticleIndex", &PlayerInfo::ParticleIndex, 0, kNoCeiling},
    {"CheckInTime", &PlayerInfo::CheckInTime, 0, 7},
    {"CompleteLevelNum", &PlayerInfo::CompleteLevelNum, 0, kNoCeiling},
    {"TurnTime", &PlayerInfo::TurnTime, 0, kNoCeiling},
    {"HeadShotNum", &PlayerInfo::HeadShotNum, 0, kNoCeiling},
    {"UpgradeTime", &PlayerInfo::UpgradeTime, 0, kNoCeiling},
    {"NormalNum", &PlayerInfo::NormalNum, 0, kNoCeiling},
    {"HardNum", &PlayerInfo::HardNum, 0, kNoCeiling},
    {"HeroNum", &PlayerInfo::HeroNum, 0, kNoCeiling},
    {"GetOnlineAwardTime", &PlayerInfo::GetOnlineAwardTime, 0, kNoCeiling},
    {"OpenBoxTime", &PlayerInfo::OpenBoxTime, 0, kNoCeiling},
    {"WatchAdTime", &PlayerInfo::WatchAdTime, 0, kNoCeiling},
    {"UpgradeTalent", &PlayerInfo::UpgradeTalent, 0, kNoCeiling},
    {"MergeEquip", &PlayerInfo::MergeEquip, 0, kNoCeiling},
    {"AdGoldTime", &PlayerInfo::AdGoldTime, 0, kNoCeiling},
    {"DiamondGoldTime", &PlayerInfo::DiamondGoldTime, 0, kNoCeiling},
    {"FreeGoldTime", &PlayerInfo::FreeGoldTime, 0, kNoCeiling},
    {"AdDiamondNum", &PlayerInfo::AdDiamondNum, 0, kNoCeiling},
    {"AdSmallBoxNum", &PlayerInfo::AdSmallBoxNum, 0, kNoCeiling},
    {"FreeDiamondNum", &PlayerInfo::FreeDiamondNum, 0, kNoCeiling},
    {"_Open3BoxCount", &PlayerInfo::_Open3BoxCount, 0, kNoCeiling},
    {"__ADBoxOpenCount", &PlayerInfo::__ADBoxOpenCount, 0, 6},
    {"_wavecount", &PlayerInfo::_wavecount, 0, kNoCeiling},
    {"_purchasingBoxCount", &PlayerInfo::_purchasingBoxCount, 0, kNoCeiling},
    {"_adcount", &PlayerInfo::_adcount, 0, 100},
};

// Per-entry level and progress lists: no entry below 0.
struct ListField {
    std::string_view name;
    std::vector<int> PlayerInfo::*member;
};
// Only the floor is kept here. All of these except ParticleNowTarget get a ceiling as well, later
// in ClampToTables.
const ListField kCountLists[] = {
    {"WeaponLevelDamageList", &PlayerInfo::WeaponLevelDamageList},
    {"WeaponLevelBulletList", &PlayerInfo::WeaponLevelBulletList},
    {"TalentLevelList", &PlayerInfo::TalentLevelList},
    {"EquipLevelList", &PlayerInfo::EquipLevelList},
    {"GridLevelList", &PlayerInfo::GridLevelList},
    {"ParticleNowTarget", &PlayerInfo::ParticleNowTarget},
};

// Owned guns are rebuilt from the unlock flags by the store when the list is empty, so with the
// flags stored a new save's two guns would hide an older save's unlocked ones.
bool leftToTheUnlockFlags(std::string_view field, const engine::Json& stored) {
    // When the stored save has no WeaponUnlock either, this is false and weaponDatas is filled
    // from the new save like any other missing field.
    return field == "weaponDatas" && stored.contains("WeaponUnlock");
}

// `what` continues the sentence begun by the field name, as in "save: gold was -5, below 0;
// repaired to 0".
void logRepair(std::string_view field, const std::string& what) {
    engine::log::warning(engine::log::concat("save: ", field, " ", what));
}

// Needs low <= high, as std::clamp does. A CheckInTime of 9 against 0..7 becomes 7 and is logged
// as "was 9, out of 0..7; repaired to 7".
bool clampInt(int& value, int low, int high, std::string_view field) {
    if (value >= low && value <= high) return false;
    const int was = value;
    value = std::clamp(value, low, high);
    const std::string range = high == kNoCeiling ? engine::log::concat("below ", low)
                                                 : engine::log::concat("out of ", low, "..", high);
    logRepair(field, engine::log::concat("was ", was, ", ", range, "; repaired to ", value));
    return true;
}

bool clampFloat(float& value, float low, std::string_view field) {
    // The finite check is needed for positive infinity, which would pass the comparison with low;
    // NaN fails both tests. Either one is replaced by low.
    if (std::isfinite(value) && value >= low) return false;
    logRepair(field, engine::log::concat("was ", value, ", below ", low, "; repaired to ", low));
    value = low;
    return true;
}

// Entries of a list below `low` become `low`; one line for the list.
template <class Element, class Get>
bool clampEntries(std::vector<Element>& list, int low, std::string_view field, Get get) {
    int repaired = 0;
    for (Element& element : list) {
        // `get` returns a reference into the element, so the same loop can repair a plain int or
        // one member of a gun record in place.
        int& value = get(element);
        if (value < low) {
            value = low;
            ++repaired;
        }
    }
    if (repaired == 0) return false;
    logRepair(field, engine::log::concat("had ", repaired, " entries below ", low, "; repaired to ", low));
    return true;
}

// Entries of a list kept within 0..ceiling(index), one line for the list; an index the ceiling
// gives no value for (nullopt) only keeps its floor.
template <class Ceiling>
bool clampEach(std::vector<int>& list, std::string_view field, Ceiling ceiling) {
    int repaired = 0;
    int first = 0;
    std::size_t firstAt = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::optional<int> high = ceiling(i);
        // A negative ceiling from a table row is raised to 0, since std::clamp is undefined when
        // its upper limit is below its lower one. With a ceiling of 5, an entry of 9 becomes 5 and
        // one of -2 becomes 0.
        const int clamped = std::clamp(list[i], 0, high ? std::max(*high, 0) : kNoCeiling);
        if (clamped == list[i]) continue;
        // The first bad entry is remembered before it is overwritten, so the single log line can
        // still show its old value and its index, counted from 0.
        if (repaired++ == 0) {
            first = list[i];
            firstAt = i;
        }
        list[i] = clamped;
    }
    if (repaired == 0) return false;
    logRepair(field, engine::log::concat("had ", repaired, " entries out of their limits (entry ", firstAt, " was ",
                                         first, "); repaired to the nearest limit"));
    return true;
}

// Whether `id` is a gun of the gun table.
bool hasGunRow(int id) {
    // Rows are matched by their ID and not by position, so gaps or another order in the table do
    // no harm.
    for (const GunData& row : Data::SetGunData())
        if (row.ID == id) return true;
    return false;
}

// The guns the record owns once the store has settled them: the owned list, or, while it is
// empty, the guns the store adds from the unlock flags (those with a gun row).
std::vector<int> ownedGunIds(const PlayerInfo& record) {
    // The ids are returned without checking the gun table; repairHands does that with hasGunRow.
    // Flags of 1, 0, 1 give the ids 1 and 3, and a flag other than exactly 1 doesn't count as
    // unlocked.
    std::vector<int> ids;
    if (!record.weaponDatas.empty()) {
        for (const ClassEnum::WeaponData& gun : record.weaponDatas) ids.push_back(gun.id);
        return ids;
    }
    for (std::size_t i = 0; i < record.WeaponUnlock.size(); ++i)
        if (record.WeaponUnlock[i] == 1) ids.push_back(static_cast<int>(i) + 1);
    return ids;
}

bool owns(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// HandA and HandB: an owned gun with a gun row, else the first owned gun with one. A record
// owning no such gun takes a new save's guns first (it could not fight at all).
int repairHands(PlayerInfo& record, const PlayerInfo& fresh) {
    // Without the gun table (a preview scene that reads the save before the data) no gun can be
    // told usable or not: the hands are left to the next start.
    if (Data::SetGunData().empty()) return 0;
    int repaired = 0;
    std::vector<int> ids = ownedGunIds(record);
    // Captures `ids` by reference on purpose: the list may be replaced below by the new save's
    // guns, and the loop over the hands must test against the replaced list.
    auto usable = [&](int id) { return owns(ids, id) && hasGunRow(id); };
    auto firstUsable = std::find_if(ids.begin(), ids.end(), hasGunRow);
    if (firstUsable == ids.end()) {
        logRepair("weaponDatas", engine::log::concat("holds no gun with a gun row (", ids.size(),
                                                     " owned); repaired to a new save's guns, carrying ", fresh.HandA,
                                                     " and ", fresh.HandB));
        // The list and both hands are replaced together, so the hands match the guns now owned.
        // This counts as one repair, although three fields change.
        record.weaponDatas = fresh.weaponDatas;
        record.HandA = fresh.HandA;
        record.HandB = fresh.HandB;
        // Assigning to `ids` invalidates `firstUsable`, so the search has to run again before the
        // iterator is used.
        ids = ownedGunIds(record);
        firstUsable = std::find_if(ids.begin(), ids.end(), hasGunRow);
        ++repaired;
        if (firstUsable == ids.end()) return repaired;  // the new save's guns have no rows either
    }
    for (auto [field, hand] : {std::pair<std::string_view, int*>{"HandA", &record.HandA}, {"HandB", &record.HandB}}) {
        if (usable(*hand)) continue;
        // Looked up again only to word the log: a gun that is owned but has no row is a different
        // case from one the player doesn't own.
        const bool owned = owns(ids, *hand);
        logRepair(field, engine::log::concat("was ", *hand, owned ? ", a gun with no gun row" : ", not an owned gun",
                                             "; repaired to ", *firstUsable, ", the first owned gun"));
        *hand = *firstUsable;
        ++repaired;
    }
    return repaired;
}

// A stamp of a past event later than `latest` becomes `now`.
bool restamp(std::string& text, std::string_view field, engine::DateTime now, engine::DateTime latest) {
    // An empty text means the event never happened, so it must stay empty; a stamp of now would
    // claim that it did.
    if (text.empty()) return false;
    std::optional<engine::DateTime> stamp = engine::DateTime::parse(text);
    // Text that doesn't parse is left as it is. The limit itself still passes: with now at noon on
    // the 10th, a stamp of noon on the 11th stays, and one a minute later becomes noon on the
    // 10th.
    if (!stamp || *stamp <= latest) return false;
    logRepair(field, engine::log::concat("is ", text, ", more than a day after now (", now.toText(),
                                         "; the clock was moved); re-stamped to now"));
    text = now.toText();
    return true;
}

}  // namespace

int PlayerInfoRepair::Repair(PlayerInfo& record, const engine::Json& stored, const PlayerInfo& fresh,
                             engine::DateTime now) {
    // Each pass gets its own statement because C++ doesn't fix the order in which the operands of
    // + are evaluated, and the passes depend on their order. A list repaired by two passes, say
    // one entry below 0 and another above its table limit, is counted twice.
    const int filled = FillMissing(record, stored, fresh);
    const int clamped = ClampRanges(record, fresh);
    const int bounded = ClampToTables(record, fresh);
    return filled + clamped + bounded + RestampFuture(record, now);
}

int PlayerInfoRepair::FillMissing(PlayerInfo& record, const engine::Json& stored, const PlayerInfo& fresh) {
    // Without a JSON object there are no field names to tell stored from missing, so nothing is
    // filled and the record stays as it was read.
    if (!stored.is_object()) return 0;
    const RecordFields<PlayerInfo>& fields = RecordDescription<PlayerInfo>::fields();
    JsonReadContext context("new save");
    int repaired = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string name(fields.name(i));
        if (stored.contains(name)) continue;
        if (leftToTheUnlockFlags(fields.name(i), stored)) continue;
        engine::Json wanted;
        engine::Json current;
        // Going through JSON lets one loop compare and copy fields of every type, nested records
        // and lists included, without naming a type. It also makes the comparison follow what
        // would be saved.
        fields.writeField(i, fresh, wanted);
        fields.writeField(i, record, current);
        if (wanted == current) continue;  // the reader's default already is the new-save value
        fields.readField(i, wanted, record, context);
        // Keeps lists, records and long texts out of the log. The quotes count towards the 40
        // characters, so a plain text of up to 38 is still shown.
        const bool shortValue = wanted.is_primitive() && engine::dumpJson(wanted).size() <= 40;
        logRepair(name, shortValue ? "is missing; repaired to " + engine::dumpJson(wanted)
                                   : std::string("is missing; repaired to a new save's value"));
        ++repaired;
    }
    return repaired;
}

int PlayerInfoRepair::ClampRanges(PlayerInfo& record, const PlayerInfo& fresh) {
    int repaired = 0;
    for (const IntRange& range : kIntRanges)
        repaired += clampInt(record.*range.member, range.low, range.high, range.name) ? 1 : 0;
    // An unusable level takes the new-save value and not the nearest limit: clamping -1 would give
    // 0, which means "open from the start".
    if (!IsValidOpenLevel(record._CrossPromoteOpenWave)) {
        logRepair("_CrossPromoteOpenWave", engine::log::concat("was ", record._CrossPromoteOpenWave,
                                                               ", not a level; repaired to ",
                                                               fresh._CrossPromoteOpenWave));
        record._CrossPromoteOpenWave = fresh._CrossPromoteOpenWave;
        ++repaired;
    }
    for (const ListField& list : kCountLists)
        repaired += clampEntries(record.*list.member, 0, list.name, [](int& v) -> int& { return v; }) ? 1 : 0;
    // A gun's level starts at 1 while its count may be 0, so the same list is walked twice with
    // different floors. The upper limit on lv follows in ClampToTables.
    repaired += clampEntries(record.weaponDatas, 1, "weaponDatas.lv",
                             [](ClassEnum::WeaponData& gun) -> int& { return gun.lv; }) ? 1 : 0;
    repaired += clampEntries(record.weaponDatas, 0, "weaponDatas.count",
                             [](ClassEnum::WeaponData& gun) -> int& { return gun.count; }) ? 1 : 0;
    // Boxes are repaired one value at a time, so several bad boxes give several log lines and
    // several counts, unlike the lists above.
    for (ClassEnum::Box& box : record.boxDatas) {
        repaired += clampFloat(box.Min, 0.0f, "boxDatas.Min") ? 1 : 0;
        repaired += clampFloat(box.SecondsTime, 0.0f, "boxDatas.SecondsTime") ? 1 : 0;
    }
    ClassEnum::FrizeData& wheel = record.FrizeData;
    repaired += clampInt(wheel.FrizeCount, 0, kNoCeiling, "FrizeData.FrizeCount") ? 1 : 0;
    repaired += clampInt(wheel.cdcount, 0, kNoCeiling, "FrizeData.cdcount") ? 1 : 0;
    repaired += clampInt(wheel.CdClickCount, 0, kNoCeiling, "FrizeData.CdClickCount") ? 1 : 0;
    repaired += clampInt(wheel.Mincdtime, 0, kNoCeiling, "FrizeData.Mincdtime") ? 1 : 0;
    repaired += clampInt(wheel.Seccdtime, 0, kNoCeiling, "FrizeData.Seccdtime") ? 1 : 0;
    return repaired;
}

int PlayerInfoRepair::ClampToTables(PlayerInfo& record, const PlayerInfo& fresh) {
    int repaired = 0;
    // Talent i is bounded by row i of the talent table (its position, as the armory reads it).
    const std::vector<TalentData>& talents = Data::TalentData();
    // An entry beyond the last talent row gets no ceiling, so a table that is still empty can't
    // wipe the player's talent levels.
    repaired += clampEach(record.TalentLevelList, "TalentLevelList", [&](std::size_t i) -> std::optional<int> {
        if (i < talents.size()) return talents[i].LevelLimit;
        return std::nullopt;
    }) ? 1 : 0;
    // A piece's level is bounded by its row's Max; an empty cell or a piece with no row keeps the
    // common ceiling.
    auto pieceCeiling = [](const std::vector<int>& ids) {
        // The returned lambda keeps a reference to the id list, so that list must outlive it; here
        // it belongs to the record. The index check covers a level list longer than its id list.
        // With a Max of 30, level 45 becomes 30; in an empty cell 45 stays, and 130 becomes 100.
        return [&ids](std::size_t i) -> std::optional<int> {
            const EquipData* row = i < ids.size() && ids[i] != 0 ? Data::GetEquipData(ids[i]) : nullptr;
            return row && row->Max > 0 ? row->Max : kMaxEquipLevel;
        };
    };
    repaired += clampEach(record.EquipLevelList, "EquipLevelList", pieceCeiling(record.EquipList)) ? 1 : 0;
    repaired += clampEach(record.GridLevelList, "GridLevelList", pieceCeiling(record.GridList)) ? 1 : 0;
    auto gunCeiling = [](std::size_t) -> std::optional<int> { return kMaxGunLevel; };
    repaired += clampEach(record.WeaponLevelDamageList, "WeaponLevelDamageList", gunCeiling) ? 1 : 0;
    repaired += clampEach(record.WeaponLevelBulletList, "WeaponLevelBulletList", gunCeiling) ? 1 : 0;
    // Owned guns are records and not plain ints, so clampEach can't take them. The guns above the
    // ceiling are counted to give one log line and one repair for the list.
    int gunsAbove = 0;
    for (ClassEnum::WeaponData& gun : record.weaponDatas)
        if (gun.lv > kMaxGunLevel) {
            gun.lv = kMaxGunLevel;
            ++gunsAbove;
        }
    if (gunsAbove > 0) {
        logRepair("weaponDatas.lv", engine::log::concat("had ", gunsAbove, " guns above level ", kMaxGunLevel,
                                                        "; repaired to ", kMaxGunLevel));
        ++repaired;
    }
    return repaired + repairHands(record, fresh);
}

int PlayerInfoRepair::RestampFuture(PlayerInfo& record, engine::DateTime now) {
    // The day of tolerance leaves small clock differences alone; only stamps beyond it are treated
    // as coming from a moved clock.
    const engine::DateTime latest = now.addDays(1);
    int repaired = 0;
    // Adds to `repaired` itself, so each repaired date counts as one, including each entry of the
    // two lists below.
    auto stamp = [&](std::string& text, std::string_view field) { repaired += restamp(text, field, now, latest) ? 1 : 0; };
    stamp(record.LastFreshMissionTime, "LastFreshMissionTime");
    stamp(record.LastCheckTime, "LastCheckTime");
    stamp(record.FreePrizeTime, "FreePrizeTime");
    stamp(record._StoreBoxDate, "_StoreBoxDate");
    stamp(record.dateTime, "dateTime");
    stamp(record.DailyWin, "DailyWin");
    stamp(record.LastSmallBox, "LastSmallBox");
    stamp(record.LastFreeDiamond, "LastFreeDiamond");
    stamp(record.LastAdDiamondTime, "LastAdDiamondTime");
    stamp(record.FrizeData._CdTimeDateTime, "FrizeData._CdTimeDateTime");
    for (ClassEnum::MianBoxDate& entry : record.mianBoxDates) stamp(entry.exitTime, "mianBoxDates.exitTime");
    for (ClassEnum::Box& box : record.boxDatas) stamp(box.nowTime, "boxDatas.nowTime");

    // The recovery time is meant to lie ahead, by at most the time the missing points take (more
    // only after spending stamina it doesn't have); beyond a day it can only be a moved clock.
    if (std::optional<engine::DateTime> recovery = engine::DateTime::parse(record.RecoverTime); recovery && *recovery > latest) {
        // Holds the result within 0..10 even if this pass is called on a record whose stamina
        // wasn't clamped first.
        const int missing = std::clamp(kMaxStamina - record.tili, 0, kMaxStamina);
        // With 7 stamina, 3 points are missing and the new time is now + 15 minutes; with a full
        // bar it is now.
        const engine::DateTime full = now.addMinutes(missing * kStaminaPointMinutes);
        logRepair("RecoverTime", engine::log::concat("is ", record.RecoverTime, ", more than a day after now (",
                                                     now.toText(), "; the clock was moved); repaired to ", full.toText(),
                                                     ", when ", missing, " missing stamina points are back"));
        record.RecoverTime = full.toText();
        ++repaired;
    }
    return repaired;
}
