/*
 * Keeps the live player record in memory and moves it between there and the save file. When the
 * component is created, runCreationStep makes the folder, reads or builds the record through
 * GetPlayinfo, and then AddResetData and NewDataWrite fill its gaps, so those two must come after
 * the load. What they fill in reaches the disk only with the next save point. The pause, resume
 * and quit callbacks ask the game for its current values, and all writing goes through
 * SetPlayerInfo, where writesHeld_ can refuse it. Until configured_ is set the callbacks do
 * nothing.
 */
#include "game/core/save/SaveManangr.h"

#include "engine/loop/AppContext.h"
#include "engine/scene/World.h"

#include <cmath>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/WallClock.h"
#include "game/core/data/Constant.h"
#include "game/core/data/Data.h"
#include "game/core/save/IOhelper.h"
#include "game/core/save/PlayerInfoRepair.h"

// Set by whichever instance registers first, in the constructor or in onCreated, and cleared only
// by that instance's destructor.
SaveManangr* SaveManangr::m_saveManangr = nullptr;

namespace {

constexpr int kGunCount = 20;        // per-gun lists and unlock flags of a fresh save
constexpr int kFreshGunA = 13;       // the two guns a new player owns
constexpr int kFreshGunB = 14;
constexpr int kFreshBoxSlots = 4;
constexpr double kVideoReloadMinutes = 10.0;

std::string nowText() { return engine::wallclock::nowLocal().toText(); }
std::string dayText(const engine::DateTime& date) { return date.format("yyyy:MM:dd"); }

// A text that parses, unlike an empty one, but lies so far back that the time elapsed since it is
// very long.
std::string longAgoText() { return engine::DateTime::fromParts(1970, 1, 1).toText(); }

// The gold figure of a save: whole gold, 0 for a value that is no number.
int truncatedGold(float gold) {
    // Infinities end here as 0 too, so they never reach the clamps below.
    if (!std::isfinite(gold)) return 0;
    // As a float the int maximum rounds up to 2147483648, so >= catches each value that the cast
    // below could not represent, which would be undefined behaviour.
    if (gold >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (gold <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    // The cast drops the fraction towards zero: 12.9 gives 12 and -12.9 gives -12.
    return static_cast<int>(gold);
}

// A non-empty date text that doesn't parse is replaced by `fallback`, with one log line naming
// the field (the text itself may be anything, so only its length is told).
void checkDate(std::string& text, std::string_view field, const std::string& fallback) {
    // Empty text means "not set" and is left alone; NewDataWrite tests for it.
    if (text.empty() || engine::DateTime::parse(text)) return;
    engine::log::warning(engine::log::concat("save: date ", field, " (", text.size(),
                                             " characters) is not in the form ", engine::DateTime::kTextFormat,
                                             "; using ", fallback.empty() ? std::string("none") : fallback));
    text = fallback;
}

// Falls back to grade 1 so that FreshRecord can be built even without the gun's row. AddResetData
// instead leaves such a gun out.
int gradeOfGun(int id) {
    std::optional<GunData> row = Data::GetGunData(id);
    if (row) return row->Grade;
    engine::log::error(engine::log::concat("save: gun ", id, " has no gun row; its grade is taken as 1"));
    return 1;
}

}  // namespace

// Registers the instance but loads nothing. With configured_ already true, onCreated uses this
// config and doesn't look for an application context.
SaveManangr::SaveManangr(Config config) : config_(std::move(config)), configured_(true) {
    if (!m_saveManangr) m_saveManangr = this;
}

// The pointer returned at the end is the one onCreated stored while addComponent ran. If onCreated
// then stopped early, the caller still gets that store, but unconfigured and with no save loaded.
SaveManangr* SaveManangr::Get(engine::World& world) {
    if (m_saveManangr) return m_saveManangr;
    engine::Object* holder = world.createObject("SaveMananger");
    world.keepAcrossLoads(holder);
    holder->addComponent<SaveManangr>();  // the creation step runs here
    return m_saveManangr;
}

// Registers before anything can fail, so Get finds the instance even when the setup stops. After
// an early return configured_ stays false, and the pause and quit callbacks write nothing.
void SaveManangr::onCreated() {
    if (!m_saveManangr) m_saveManangr = this;
    if (!configured_) {
        auto* app = world().findService<engine::AppContext>();
        if (!app) {
            engine::log::error("save: no application context; the save can't be found");
            return;
        }
        std::string error;
        auto cipher = SaveCipher::FromSettings(app->settings, error);
        if (!cipher) {
            // Without the cipher settings the save would be written in a form the game can't
            // read back as intended; stop rather than risk the player's progress.
            engine::log::error(engine::log::concat("can't start: ", error));
            world().requestQuit(1);
            return;
        }
        // The preferences pointer refers into the application context, which therefore has to
        // outlive this store's use of it.
        config_ = Config{app->paths.dataDir, *cipher, &app->preferences};
        configured_ = true;
    }
    runCreationStep();
    world().keepAcrossLoads(&object());
}

void SaveManangr::onApplicationPause(bool paused) {
    if (!configured_) return;
    // Without a provider the defaults apply, so a pause or quit then stores a DifGold of 0.
    GameValues values = gameValues_ ? gameValues_() : GameValues{};
    // Pause and resume must use the same string. When the game supplies none, the store's own one
    // carries the time from one call to the other.
    std::string& backgroundTime = values.backgroundTime ? *values.backgroundTime : ownBackgroundTime_;
    // On the resume side SaveResume stands before the && so that its write happens even when no
    // video callback is set.
    if (paused) {
        SavePause(values.awaredCount, backgroundTime);
    } else if (SaveResume(backgroundTime) && values.loadVideo) {
        values.loadVideo();
    }
}

void SaveManangr::onApplicationQuit() {
    if (!configured_) return;
    GameValues values = gameValues_ ? gameValues_() : GameValues{};
    SaveQuit(values.awaredCount, values.offlineearnings);
}

::PlayerInfo* saveRecord(const engine::World& /*world*/) {
    SaveManangr* store = SaveManangr::Get();
    return store ? &store->PlayerInfo() : nullptr;
}

SaveManangr::~SaveManangr() {
    // A second instance never took the pointer, so its destruction must not clear it for the
    // first.
    if (m_saveManangr == this) m_saveManangr = nullptr;
}

std::filesystem::path SaveManangr::saveFile() const { return IOhelper::SaveFile(config_.dataDir); }

engine::DateTime SaveManangr::StoreTimerFallback() { return engine::DateTime::fromParts(2019, 10, 10); }

void SaveManangr::runCreationStep() {
    IOhelper::CreateDiretore(config_.dataDir);
    // Only a file that is certainly absent makes a first start: a folder that can't be searched
    // reports an error here, and the read below then tells why the save can't be opened.
    std::error_code ec;
    if (!std::filesystem::exists(saveFile(), ec) && !ec) {
        DataInitialize();
        if (config_.preferences) config_.preferences->deleteAll();
    }
    // Also runs right after DataInitialize, so a first start reads back the file it has just
    // written and takes the same path as a later start.
    GetPlayinfo();
    AddResetData();
    // Cleared at each start whatever the save held, so the flag lasts for one session at most.
    m_playerInfo._ISPopStoreiftBag = false;
    NewDataWrite();
}

// Ends with a usable record on each path. A file that can't be opened gives a fresh record and
// holds back writes; an unreadable one is moved aside, replaced by a fresh save and read again; a
// good one is adopted and then repaired.
void SaveManangr::GetPlayinfo() {
    IOhelper::SaveRead read = IOhelper::ReadSave(config_.dataDir, config_.cipher);
    if (read.outcome == IOhelper::ReadOutcome::CannotOpen) {
        // The file may be a whole save behind a wrong permission or a passing disk fault: moving
        // it aside or writing over it could lose it, so it is left alone for this session.
        writesHeld_ = true;
        engine::log::error(engine::log::concat("save: ", saveFile().string(), " can't be opened (", read.why,
                                               "); the file is kept as it is, this session runs on a new "
                                               "record in memory and will not be saved"));
        m_playerInfo = FreshRecord();
        engine::log::info(engine::log::concat("save folder: ", config_.dataDir.string()));
        // DataRe takes its argument by value, so it works on a copy of the member and moves that
        // back in.
        DataRe(m_playerInfo);
        return;
    }
    if (!read.record) {
        // A save that can't be read can't be repaired either: keep it for inspection and start as
        // a new player rather than stopping the game. The preferences are the player's settings,
        // not part of the save, and stay.
        moveAsideUnreadable(read.why);
        // Leaves the fresh record in m_playerInfo as well as on disk; the fallback below relies on
        // that copy when the second read fails.
        DataInitialize();
        read = IOhelper::ReadSave(config_.dataDir, config_.cipher);
        if (!read.record) {
            engine::log::error("save: the fresh save could not be read back; playing on the record in memory");
            read.record = m_playerInfo;
        }
    }
    engine::log::info(engine::log::concat("save folder: ", config_.dataDir.string()));
    // Only the record is moved out here; read.stored is still needed by the repair below.
    DataRe(std::move(*read.record));
    if (read.outcome == IOhelper::ReadOutcome::Ok)
        PlayerInfoRepair::Repair(m_playerInfo, read.stored, FreshRecord(), engine::wallclock::nowLocal());
}

// Returns true only when the file was really renamed; false covers both nothing to move and a
// failed rename.
bool SaveManangr::moveAsideUnreadable(const std::string& why) {
    const std::filesystem::path file = saveFile();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return false;
    const std::string stamp = engine::wallclock::nowLocal().format("yyyyMMdd-HHmmss");
    std::filesystem::path target = config_.dataDir / (std::string(Constant::SaveFileName()) + ".bad-" + stamp);
    // If ".bad-<stamp>" is taken, "-2" is tried, then "-3" and so on, because a rename onto an
    // existing name could replace a copy kept earlier in the same second.
    for (int n = 2; std::filesystem::exists(target, ec); ++n)
        target = config_.dataDir / (std::string(Constant::SaveFileName()) + ".bad-" + stamp + "-" + std::to_string(n));
    // The target is in the same folder, so this is a plain rename and the contents aren't copied.
    std::filesystem::rename(file, target, ec);
    if (ec) {
        engine::log::error(engine::log::concat("save: ", file.string(), " is unreadable (", why,
                                               ") and could not be moved aside: ", ec.message(),
                                               "; starting a new save over it"));
        return false;
    }
    engine::log::error(engine::log::concat("save: ", file.string(), " is unreadable (", why, "); moved to ",
                                           target.filename().string(), ", starting a new save"));
    return true;
}

// The record is replaced before the write, so it is valid in memory even if the write fails.
void SaveManangr::DataInitialize() {
    m_playerInfo = FreshRecord();
    SetPlayerInfo();
}

::PlayerInfo SaveManangr::FreshRecord() {
    ::PlayerInfo record;
    record.wave = 1;
    record.tili = 10;
    record.HandA = kFreshGunA;
    record.HandB = kFreshGunA;
    record.MusicOpen = true;
    record.SoundOpen = true;
    record.Sensitivity = 10;
    record.CheckInTime = 0;
    record.HelmetLevel = 0;
    record.ArmorLevel = 0;
    record.IsTaskBoxReveived = false;
    record.HaveMark = false;
    record.DifGold = 0;
    record.OfflineLevel = 0;
    record.ParticleIndex = 0;
    record.FirstOpenEquip = false;
    record.EquipPanelStep = 0;
    record.FirstFailTutorail = false;
    record.HaveOpenBigBox = false;
    record.IsGetDeepLink = false;

    const std::string now = nowText();
    const std::string storeTimer = StoreTimerFallback().toText();
    // These two start long ago rather than now, so the time since them already counts as long past
    // on a new save.
    record.LastCheckTime = longAgoText();
    record.RecoverTime = longAgoText();
    record.LastFreshMissionTime = now;
    record.dateTime = now;
    record.FreePrizeTime.clear();
    record.LastSmallBox = storeTimer;
    record.LastFreeDiamond = storeTimer;
    record.LastAdDiamondTime = storeTimer;

    record.WeaponLevelDamageList.assign(kGunCount, 0);
    record.WeaponLevelBulletList.assign(kGunCount, 0);
    // One entry for each mission row, so the length follows the data table and not a constant.
    record.MissionComplete.assign(Data::MissionData().size(), 0);
    record.WeaponUnlock.assign(kGunCount, 0);
    // Gun ids start at 1 and the list at 0: gun 13 sets the flag at index 12.
    for (int i = 0; i < kGunCount; ++i)
        if (i + 1 == record.HandA || i + 1 == record.HandB) record.WeaponUnlock[static_cast<std::size_t>(i)] = 1;
    record.boxDatas.assign(kFreshBoxSlots, ClassEnum::Box{});
    // Because the list gets entries here, AddResetData has nothing to do for a fresh record.
    record.weaponDatas.clear();
    record.weaponDatas.emplace_back(kFreshGunA, 1, gradeOfGun(kFreshGunA));
    record.weaponDatas.emplace_back(kFreshGunB, 1, gradeOfGun(kFreshGunB));
    record.DeepLinkValue.clear();
    return record;
}

void SaveManangr::DataRe(::PlayerInfo record) {
    m_playerInfo = std::move(record);
    const std::string storeTimer = StoreTimerFallback().toText();
    // checkDate passes over empty texts, so empty store timers have to be filled here.
    for (std::string* timer : {&m_playerInfo.LastAdDiamondTime, &m_playerInfo.LastSmallBox, &m_playerInfo.LastFreeDiamond})
        if (timer->empty()) *timer = storeTimer;
    checkDates();
}

void SaveManangr::checkDates() {
    ::PlayerInfo& p = m_playerInfo;
    // Taken once, so all fields replaced in this pass carry the same time.
    const std::string now = nowText();
    const std::string longAgo = longAgoText();
    const std::string storeTimer = StoreTimerFallback().toText();
    checkDate(p.LastCheckTime, "LastCheckTime", longAgo);
    checkDate(p.LastFreshMissionTime, "LastFreshMissionTime", longAgo);  // the daily reset runs again
    checkDate(p._StoreBoxDate, "_StoreBoxDate", now);
    checkDate(p.RecoverTime, "RecoverTime", longAgo);
    checkDate(p.FreePrizeTime, "FreePrizeTime", "");
    checkDate(p.dateTime, "dateTime", now);
    checkDate(p.LastSmallBox, "LastSmallBox", storeTimer);
    checkDate(p.LastFreeDiamond, "LastFreeDiamond", storeTimer);
    checkDate(p.LastAdDiamondTime, "LastAdDiamondTime", storeTimer);
    // Emptying DailyWin makes NewDataWrite treat it as no win today and reset DailyWinWave.
    checkDate(p.DailyWin, "DailyWin", "");
    checkDate(p.FrizeData._CdTimeDateTime, "FrizeData._CdTimeDateTime", "");
    // An empty first entry makes NewDataWrite stamp all three anew.
    for (std::size_t i = 0; i < p.mianBoxDates.size(); ++i)
        checkDate(p.mianBoxDates[i].exitTime, "mianBoxDates.exitTime", i == 0 ? std::string() : now);
    // A slot with a non-zero Id restarts from now, while a slot with Id 0 gets an empty time.
    for (ClassEnum::Box& box : p.boxDatas) checkDate(box.nowTime, "boxDatas.nowTime", box.Id != 0 ? now : "");
}

// Rebuilds the gun list from the unlock flags for a save that has flags but no list. A list with
// even one entry is left as it is, so guns missing from it are not added.
void SaveManangr::AddResetData() {
    ::PlayerInfo& p = m_playerInfo;
    if (!p.weaponDatas.empty()) return;
    p.weaponDatas.clear();
    for (std::size_t i = 0; i < p.WeaponUnlock.size(); ++i) {
        if (p.WeaponUnlock[i] != 1) continue;
        // The reverse of the mapping in FreshRecord: index 12 is gun 13.
        const int id = static_cast<int>(i) + 1;
        bool owned = false;
        for (const ClassEnum::WeaponData& gun : p.weaponDatas) owned = owned || gun.id == id;
        if (owned) continue;
        std::optional<GunData> row = Data::GetGunData(id);
        if (!row) {
            engine::log::error(engine::log::concat("save: unlocked gun ", id, " has no gun row; not added"));
            continue;
        }
        p.weaponDatas.emplace_back(id, 1, row->Grade);
    }
}

// Fills only what is empty or out of date, so running it again on the same day keeps existing
// progress.
void SaveManangr::NewDataWrite() {
    ::PlayerInfo& p = m_playerInfo;
    const engine::DateTime now = engine::wallclock::nowLocal();
    // The empty() test must come first, since the second test reads entry 0.
    if (p.mianBoxDates.empty() || p.mianBoxDates[0].exitTime.empty()) {
        p.mianBoxDates.assign(3, ClassEnum::MianBoxDate{});
        p.mianBoxDates[0].exitTime = now.toText();
        // The second entry is set ten minutes before the other two.
        p.mianBoxDates[1].exitTime = now.addMinutes(-10).toText();
        p.mianBoxDates[2].exitTime = now.toText();
    }
    // Filled only while the list is empty, so rows added to the table later don't reach a save
    // that already has entries. The wave awards below follow the same rule.
    if (p._novDatas.empty())
        for (const NoviceGuideData& row : Data::GetNoviceGuideDatas()) p._novDatas.push_back({row.ID, false});
    if (p._newWaveAwareds.empty())
        for (const NewPlayerWaveAward& row : Data::GetSetnewPlayerWaveAwards()) p._newWaveAwareds.push_back({row.ID, false});
    // DailyWinWave restarts from the current wave unless DailyWin falls on today. With wave 7 and
    // a win dated yesterday it becomes 7; with a win dated today it keeps its value.
    if (p.DailyWin.empty()) {
        p.DailyWinWave = p.wave;
    } else if (std::optional<engine::DateTime> day = engine::DateTime::parse(p.DailyWin);
               !day || dayText(*day) != dayText(now)) {
        p.DailyWinWave = p.wave;
    }
    // Only ever switched on here, first at wave 4; a lower wave doesn't switch it off again.
    if (p.wave > 3) p._iscloseNov = true;
}

// The only place here that calls IOhelper::SetData, so this one check of writesHeld_ covers each
// save point and the fresh save.
bool SaveManangr::SetPlayerInfo() {
    if (writesHeld_) {
        engine::log::warning(engine::log::concat("save: not written: ", saveFile().string(),
                                                 " could not be opened at start and is kept as it is"));
        return false;
    }
    return IOhelper::SetData(config_.dataDir, m_playerInfo, config_.cipher);
}

void SaveManangr::SynchronizationBoxData() {
    if (synBoxData_) synBoxData_();
}

// The time goes into the caller's string, not into the record. The box timers must be copied in
// before the write, or the file would hold old ones.
bool SaveManangr::SavePause(float awaredCount, std::string& backgroundTime) {
    // Replaces the previous figure rather than adding to it, so repeated pauses don't count the
    // same gold twice.
    m_playerInfo.DifGold = truncatedGold(awaredCount);
    backgroundTime = nowText();
    SynchronizationBoxData();
    return SetPlayerInfo();
}

bool SaveManangr::SaveResume(const std::string& backgroundTime) {
    bool loadVideo = false;
    if (!backgroundTime.empty()) {
        if (std::optional<engine::DateTime> since = engine::DateTime::parse(backgroundTime)) {
            // Strictly more than the limit: 10.0 minutes gives false and 10.5 gives true. A clock
            // set back makes the difference negative, which also gives false.
            loadVideo = (engine::wallclock::nowLocal() - *since).totalMinutes() > kVideoReloadMinutes;
        } else {
            engine::log::warning("save: background time is not a date text; no video is loaded");
        }
    }
    // Written whatever the time text was. The result of the write isn't passed on, since the
    // return value is about the video only.
    SetPlayerInfo();
    return loadVideo;
}

bool SaveManangr::SaveQuit(float awaredCount, int offlineearnings) {
    // Tested before the record is touched, so a held store quits with its fields unchanged and
    // logs an error instead of SetPlayerInfo's warning.
    if (writesHeld_) {
        engine::log::error(engine::log::concat("save: quitting without saving: ", saveFile().string(),
                                               " could not be opened at start, so it is not written over"));
        return false;
    }
    m_playerInfo.DifGold = truncatedGold(awaredCount);
    m_playerInfo.dateTime = nowText();
    m_playerInfo._Offlineearnings = offlineearnings;
    SynchronizationBoxData();
    return SetPlayerInfo();
}

bool SaveManangr::GetIsInitializeRankData(int index) {
    engine::Preferences* prefs = config_.preferences;
    if (!prefs) return false;
    if (!prefs->hasKey("Rank")) prefs->setInt("Rank", index);
    else if (index != 0) prefs->setInt("Rnak", index);
    return prefs->getInt("Rnak", 0) == 1;
}

// Only logs a marker line; it creates no instance.
void SaveManangr::InstanceObj() { engine::log::info("~~~~~~~~~~~~"); }
