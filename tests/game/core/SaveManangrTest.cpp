/*
 * Runs the save store against a scratch folder and checks what it leaves in four places: the live
 * record, the file data/XqData, the log and the preferences. A test first puts a save in place, or
 * leaves the folder without one, then starts a store, which loads, repairs or replaces that save.
 * The clock stands still until a test advances it, so time stamps are compared as exact text.
 * Tests that need the stored state either start a second store on the same folder or read the file
 * directly with the same cipher. Hooks stand in for failing opens and writes and have to be
 * cleared again.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/FileIO.h"
#include "engine/core/Preferences.h"
#include "game/core/save/IOhelper.h"
#include "game/core/save/SaveManangr.h"
#include "game/core/save/StringEncryption.h"
#include "tests/game/core/CoreFixtures.h"

namespace {

// A function, not a constant: dates must not be built while the program is still initialising.
engine::DateTime startTime() { return engine::DateTime::fromParts(2024, 3, 14, 15, 9, 26); }

// Stores, encipher and the direct decipher calls must agree on this key and IV. It is returned by
// value, so a test can spoil its own copy, as the failed enciphering test does.
SaveCipher testCipher() {
    SaveCipher cipher;
    cipher.key = "31415926";
    cipher.iv = {1, 2, 3, 4, 5, 6, 7, 8};
    return cipher;
}

// A file that can't be read gives "<missing>" while an empty file gives an empty string, so the
// tests can tell the two apart.
std::string readFile(const std::filesystem::path& file) { return engine::fileio::readAll(file).value_or("<missing>"); }

bool failingWrite(const std::filesystem::path&, std::string_view) { return false; }

// The save file fails to open as a denied permission or a failing disk would; other files open.
int deniedSave(const std::filesystem::path& path) { return path.filename() == "XqData" ? EACCES : 0; }
// An open hook returns an errno value, and 0 lets the open go ahead. The log must then show the
// matching system text, "Permission denied" or "Input/output error".
int failingDiskSave(const std::filesystem::path& path) { return path.filename() == "XqData" ? EIO : 0; }

// The key is repeated here and must stay equal to the one in testCipher, or the stores would find
// this text unreadable.
std::string encipher(const std::string& json) { return StringEncryption::EncryptDES(json, "31415926", testCipher().iv); }

// Names in the folder that start with "XqData.bad-".
std::vector<std::string> movedAside(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    // The iterator's order is unspecified, so callers check only the count or a sole entry. It
    // throws if the folder doesn't exist.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("XqData.bad-")) names.push_back(entry.path().filename());
    return names;
}

}  // namespace

class SaveManangrTest : public coretest::DataTablesTest {
protected:
    void SetUp() override {
        DataTablesTest::SetUp();
        // Filled before a test body runs, because config() dereferences the optional and hands its
        // address to the store. Stores are locals of the tests, so they are gone before this
        // member is destroyed.
        prefs_.emplace(dir_.path() / "prefs.json");
    }
    void TearDown() override {
        // The hooks outlive a test, so they are cleared here as well, in case a body ends before
        // its own reset.
        engine::fileio::setWriteHookForTests(nullptr);
        engine::fileio::setOpenHookForTests(nullptr);
        DataTablesTest::TearDown();
    }
    SaveManangr::Config config(SaveCipher cipher = testCipher()) {
        return SaveManangr::Config{dir_.path() / "data", std::move(cipher), &*prefs_};
    }
    std::filesystem::path saveFile() const { return dir_.path() / "data" / "XqData"; }
    void writeSave(const std::string& text) {
        std::filesystem::create_directories(saveFile().parent_path());
        // ASSERT_TRUE returns from this helper only: a failed write marks the test as failed, but
        // the calling test goes on.
        ASSERT_TRUE(engine::fileio::writeAtomic(saveFile(), text));
    }
    // A store that has run its creation step.
    std::unique_ptr<SaveManangr> started() {
        auto store = std::make_unique<SaveManangr>(config());
        store->runCreationStep();
        return store;
    }

    // Declared first and so destroyed last, after the preferences whose file lies in it.
    coretest::ScratchDir dir_;
    coretest::ClockGuard clock_{startTime()};
    std::optional<engine::Preferences> prefs_;
};

// The preferences are filled before any save exists. "other" is an arbitrary key, so its absence
// shows that a first start clears more than the keys the game knows.
TEST_F(SaveManangrTest, FirstStartWritesFreshSaveErasesPreferencesAndReadsItBack) {
    prefs_->setInt("Rank", 5);
    prefs_->setString("other", "x");
    auto store = started();
    EXPECT_EQ(SaveManangr::Get(), store.get());
    EXPECT_FALSE(prefs_->hasKey("Rank"));
    EXPECT_FALSE(prefs_->hasKey("other"));

    const std::string onDisk = readFile(saveFile());
    // Plain JSON here would mean that enciphering had failed and the store had fallen back to
    // readable text.
    std::optional<std::string> json = StringEncryption::TryDecryptDES(onDisk, "31415926", testCipher().iv);
    ASSERT_TRUE(json) << "the fresh save is enciphered";

    const PlayerInfo& p = store->PlayerInfo();
    EXPECT_EQ(p.wave, 1);
    EXPECT_EQ(p.tili, 10);
    EXPECT_EQ(p.HandA, 13);
    EXPECT_EQ(p.HandB, 13);
    EXPECT_TRUE(p.MusicOpen && p.SoundOpen);
    EXPECT_EQ(p.Sensitivity, 10);
    // The list is zero-based while gun ids start at 1, so index 12 is gun 13, the gun in both
    // hands.
    std::vector<int> unlock(20, 0);
    unlock[12] = 1;
    EXPECT_EQ(p.WeaponUnlock, unlock);
    EXPECT_EQ(p.WeaponLevelDamageList, std::vector<int>(20, 0));
    EXPECT_EQ(p.MissionComplete, std::vector<int>(3, 0));
    ASSERT_EQ(p.weaponDatas.size(), 2u);
    EXPECT_EQ(p.weaponDatas[0].id, 13);
    EXPECT_EQ(p.weaponDatas[0].lv, 1);
    // The grade comes from the id: 13 % 4 + 1 is 2, and gun 14 gets 3. Gun 14 has an entry here
    // although its unlock flag is still 0.
    EXPECT_EQ(p.weaponDatas[0].grade, 13 % 4 + 1);
    EXPECT_EQ(p.weaponDatas[1].id, 14);
    EXPECT_EQ(p.weaponDatas[1].grade, 14 % 4 + 1);
    ASSERT_EQ(p.boxDatas.size(), 4u);
    for (const ClassEnum::Box& box : p.boxDatas) {
        EXPECT_EQ(box.Id, 0);
        EXPECT_EQ(box.Min, 0.0f);
        EXPECT_EQ(box.nowTime, "");
        EXPECT_EQ(box.index, 0);
    }
    EXPECT_EQ(p.FrizeData.FrizeCount, 3);
    EXPECT_EQ(p.FrizeData.Mincdtime, 60);
    EXPECT_EQ(p.LastCheckTime, "1970/01/01 00:00:00");
    EXPECT_EQ(p.LastSmallBox, "2019/10/10 00:00:00");
    EXPECT_EQ(p.dateTime, "2024/03/14 15:09:26");
    EXPECT_TRUE(p.TalentLevelList.empty());
    EXPECT_EQ(p._novDatas.size(), 2u);
    EXPECT_EQ(p._novDatas[1].ID, 8);
    EXPECT_EQ(p._newWaveAwareds.size(), 2u);
    EXPECT_EQ(p._newWaveAwareds[0].ID, 2);
    ASSERT_EQ(p.mianBoxDates.size(), 3u);
    EXPECT_EQ(p.mianBoxDates[0].exitTime, "2024/03/14 15:09:26");
    // Only the middle entry is set back, by ten minutes: 15:09:26 becomes 14:59:26.
    EXPECT_EQ(p.mianBoxDates[1].exitTime, "2024/03/14 14:59:26");
    EXPECT_EQ(p.mianBoxDates[2].exitTime, "2024/03/14 15:09:26");
    EXPECT_EQ(p.DailyWinWave, 1);
    EXPECT_FALSE(p._iscloseNov);
}

TEST_F(SaveManangrTest, LaterStartKeepsPreferencesAndTheSavedRecord) {
    {
        // The inner block destroys the first store, so the second one has to take the gold from
        // the file.
        auto store = started();
        store->PlayerInfo().gold = 4321;
        ASSERT_TRUE(store->ManualSave());
    }
    // Set after the first start, which would have erased it. Its survival shows that a start with
    // a save present leaves the preferences alone.
    prefs_->setInt("Rank", 1);
    auto store = started();
    EXPECT_EQ(store->PlayerInfo().gold, 4321);
    EXPECT_TRUE(prefs_->hasKey("Rank"));
}

TEST_F(SaveManangrTest, PlainJsonSaveLoadsAndNextSavePointEnciphersIt) {
    PlayerInfo old;
    old.wave = 3;
    old.gold = 99;
    old._iscloseNov = false;
    old.weaponDatas.emplace_back(2, 5, 1);
    old.mianBoxDates = {{"2024/03/01 10:00:00"}, {""}, {""}};
    writeSave(recordToJsonText(old));

    coretest::FullLogCapture capture;
    auto store = started();
    EXPECT_TRUE(capture.log.contains("catch"));
    EXPECT_EQ(store->PlayerInfo().gold, 99);
    EXPECT_FALSE(store->PlayerInfo()._iscloseNov);  // wave 3 keeps the stored flag
    EXPECT_EQ(store->PlayerInfo().mianBoxDates[0].exitTime, "2024/03/01 10:00:00");
    EXPECT_EQ(readFile(saveFile()), recordToJsonText(old)) << "reading alone writes nothing";

    // Loading left the file as plain JSON, so this save is what turns it into enciphered text.
    ASSERT_TRUE(store->ManualSave());
    std::optional<std::string> json =
        StringEncryption::TryDecryptDES(readFile(saveFile()), "31415926", testCipher().iv);
    ASSERT_TRUE(json);
    EXPECT_EQ(IOhelper::StringToObj<PlayerInfo>(*json)->gold, 99);
}

TEST_F(SaveManangrTest, OlderSaveIsBroughtUpToDate) {
    PlayerInfo old;
    old.wave = 4;
    // Indexes 0, 2 and 22 are set, meaning guns 1, 3 and 23. Only the two with a gun row get a
    // weapon entry; the third is skipped with a log line.
    old.WeaponUnlock = {1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};  // gun 23 has no row
    old.mianBoxDates = {{""}, {"2020/01/01 00:00:00"}, {"2020/01/01 00:00:00"}};
    old.DailyWin = "2024/03/14 08:00:00";
    // Differs from wave 4, so the check at the end can tell a kept value from one copied from
    // wave.
    old.DailyWinWave = 2;
    old._ISPopStoreiftBag = true;
    writeSave(StringEncryption::EncryptDES(recordToJsonText(old), "31415926", testCipher().iv));

    coretest::FullLogCapture capture;
    auto store = started();
    const PlayerInfo& p = store->PlayerInfo();
    ASSERT_EQ(p.weaponDatas.size(), 2u);
    EXPECT_EQ(p.weaponDatas[0].id, 1);
    EXPECT_EQ(p.weaponDatas[0].grade, 1 % 4 + 1);
    EXPECT_EQ(p.weaponDatas[1].id, 3);
    EXPECT_TRUE(capture.log.contains("unlocked gun 23 has no gun row"));
    EXPECT_EQ(p.LastAdDiamondTime, "2019/10/10 00:00:00");
    // The stored date was readable and is replaced all the same, by ten minutes before the start.
    // In the plain JSON test a filled first entry is kept.
    EXPECT_EQ(p.mianBoxDates[1].exitTime, "2024/03/14 14:59:26");
    EXPECT_TRUE(p._iscloseNov);
    EXPECT_FALSE(p._ISPopStoreiftBag);
    EXPECT_EQ(p.DailyWinWave, 2) << "same day keeps the day's starting level";
}

TEST_F(SaveManangrTest, DailyWinOfAnotherOrUnreadableDayFollowsWave) {
    // The first text is only about fifteen hours before the start but on the previous calendar
    // day, so the day counts, not a 24-hour span. The second is in another format and is treated
    // like another day.
    for (const char* dailyWin : {"2024/03/13 23:59:59", "13.03.2024 08:00"}) {
        PlayerInfo old;
        old.wave = 6;
        old.DailyWinWave = 2;
        old.DailyWin = dailyWin;
        writeSave(recordToJsonText(old));
        auto store = started();
        EXPECT_EQ(store->PlayerInfo().DailyWinWave, 6) << dailyWin;
    }
}

TEST_F(SaveManangrTest, UnparseableDatesFallBackPerFieldWithALogLine) {
    PlayerInfo old;
    old.LastCheckTime = "3/14/2024 3:09:26 PM";
    old.LastSmallBox = "garbage";
    old.FreePrizeTime = "yesterday";
    // Readable, and later than the clock's 15:09:26: a time in the future is kept and logs
    // nothing.
    old.RecoverTime = "2024/03/14 16:00:00";
    // Both times are unreadable, but the fallback depends on the box: the one with id 2 gets the
    // current time, the one with id 0 an empty string.
    old.boxDatas = {{2, 5.0f, 3.0f, "never", 1}, {0, 0.0f, 0.0f, "x", 0}};
    writeSave(recordToJsonText(old));

    engine::LogCapture log;
    auto store = started();
    const PlayerInfo& p = store->PlayerInfo();
    EXPECT_EQ(p.LastCheckTime, "1970/01/01 00:00:00");
    EXPECT_EQ(p.LastSmallBox, "2019/10/10 00:00:00");
    EXPECT_EQ(p.FreePrizeTime, "");
    EXPECT_EQ(p.RecoverTime, "2024/03/14 16:00:00");
    EXPECT_EQ(p.boxDatas[0].nowTime, "2024/03/14 15:09:26");
    EXPECT_EQ(p.boxDatas[1].nowTime, "");
    EXPECT_TRUE(log.contains("date LastCheckTime"));
    EXPECT_TRUE(log.contains("date LastSmallBox"));
    EXPECT_FALSE(log.contains("date RecoverTime"));
    EXPECT_FALSE(log.contains("3:09:26 PM")) << "the stored text is not echoed";
}

TEST_F(SaveManangrTest, UnreadableSaveIsMovedAsideAndAFreshOneUsed) {
    const std::filesystem::path folder = dir_.path() / "data";
    // A file of the name the first move would take is already there and must survive.
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(engine::fileio::writeAtomic(folder / "XqData.bad-20240314-150926", "keep me"));

    // Empty, neither Base64 nor JSON, and Base64 that doesn't decipher.
    for (const std::string garbage : {"", "not a save at all", "QUJDREVGR0g="}) {
        writeSave(garbage);
        prefs_->setInt("Rank", 1);
        engine::LogCapture log;
        auto store = started();
        EXPECT_TRUE(log.contains("unreadable")) << garbage;
        EXPECT_EQ(store->PlayerInfo().wave, 1);
        EXPECT_TRUE(prefs_->hasKey("Rank")) << "recovering the save keeps the preferences";
        EXPECT_TRUE(IOhelper::GteData(folder, testCipher())) << "a fresh save replaced it";
        store.reset();
        // One second per pass gives the moved files different names: 150926, 150927, 150928. The
        // first name is already taken by the "keep me" file, so that pass gets the suffix "-2".
        clock_.clock().advance(engine::TimeSpan::fromSeconds(1));
    }
    EXPECT_EQ(readFile(folder / "XqData.bad-20240314-150926"), "keep me");
    EXPECT_EQ(readFile(folder / "XqData.bad-20240314-150926-2"), "");
    EXPECT_EQ(readFile(folder / "XqData.bad-20240314-150927"), "not a save at all");
    EXPECT_EQ(readFile(folder / "XqData.bad-20240314-150928"), "QUJDREVGR0g=");
}

TEST_F(SaveManangrTest, KilledWriteLeavesThePreviousSaveReadable) {
    auto store = started();
    store->PlayerInfo().gold = 10;
    ASSERT_TRUE(store->ManualSave());
    store->PlayerInfo().gold = 20;
    // From here the live record holds 20 while the file still holds 10, which is why the check
    // below reads the file and not the store.
    engine::fileio::setWriteHookForTests(&failingWrite);
    EXPECT_FALSE(store->ManualSave());
    engine::fileio::setWriteHookForTests(nullptr);

    std::optional<PlayerInfo> onDisk = IOhelper::GteData(dir_.path() / "data", testCipher());
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->gold, 10);
}

TEST_F(SaveManangrTest, FailedEncipherWritesPlainJsonAndLogsAnError) {
    SaveCipher broken = testCipher();
    // DES needs an eight-byte key, so three characters make enciphering fail.
    broken.key = "123";
    SaveManangr store(config(broken));
    store.runCreationStep();
    const std::string text = readFile(saveFile());
    // A file that was never written would give '<' from readFile, so this also proves that the
    // save reached the disk.
    EXPECT_EQ(text.front(), '{');
    EXPECT_EQ(IOhelper::StringToObj<PlayerInfo>(text)->wave, 1);

    // Starts after the creation step, so the single error counted below belongs to ManualSave
    // alone. The key's text must not show up in it.
    engine::LogCapture log;
    store.ManualSave();
    EXPECT_EQ(log.count("enciphering failed"), 1);
    EXPECT_FALSE(log.contains("123"));
}

TEST_F(SaveManangrTest, RankBookkeepingInPreferences) {
    auto store = started();
    // "Rank" and "Rnak" are two separate keys. The first call with 1 finds neither, answers false
    // and stores "Rank"; the second answers true and adds "Rnak".
    EXPECT_FALSE(store->GetIsInitializeRankData(1));
    EXPECT_EQ(prefs_->getInt("Rank"), 1);
    EXPECT_FALSE(prefs_->hasKey("Rnak"));
    EXPECT_TRUE(store->GetIsInitializeRankData(1));
    EXPECT_EQ(prefs_->getInt("Rnak"), 1);
    EXPECT_TRUE(store->GetIsInitializeRankData(0));
    EXPECT_EQ(prefs_->getInt("Rnak"), 1);
    // A number other than the stored 1 answers false and doesn't overwrite "Rank", while 0 was
    // answered with true.
    EXPECT_FALSE(store->GetIsInitializeRankData(2));
    EXPECT_EQ(prefs_->getInt("Rank"), 1);
}

TEST_F(SaveManangrTest, SavePointsStampTheRecordAndWrite) {
    auto store = started();
    int syncs = 0;
    // Counts the calls: SavePause and SaveQuit each run the callback once, and the SaveResume
    // calls in between don't run it.
    store->SetBoxSync([&] { ++syncs; });

    std::string background;
    ASSERT_TRUE(store->SavePause(123.9f, background));
    // The fraction is dropped, not rounded: 123.9 is stored as 123, and 50.5 further down as 50.
    EXPECT_EQ(store->PlayerInfo().DifGold, 123);
    EXPECT_EQ(background, "2024/03/14 15:09:26");
    EXPECT_EQ(syncs, 1);

    clock_.clock().advance(engine::TimeSpan::fromSeconds(600));
    // The limit is strict: 600 seconds away answers false, 601 answers true. An empty background
    // time answers false.
    EXPECT_FALSE(store->SaveResume(background)) << "10 minutes exactly";
    clock_.clock().advance(engine::TimeSpan::fromSeconds(1));
    EXPECT_TRUE(store->SaveResume(background));
    EXPECT_FALSE(store->SaveResume(""));

    clock_.clock().advance(engine::TimeSpan::fromSeconds(60));
    ASSERT_TRUE(store->SaveQuit(50.5f, 777));
    EXPECT_EQ(syncs, 2);
    std::optional<PlayerInfo> onDisk = IOhelper::GteData(dir_.path() / "data", testCipher());
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->DifGold, 50);
    EXPECT_EQ(onDisk->_Offlineearnings, 777);
    // The clock moved by 600 + 1 + 60 = 661 seconds, or 11:01, so 15:09:26 becomes 15:20:27.
    EXPECT_EQ(onDisk->dateTime, "2024/03/14 15:20:27");
}

TEST_F(SaveManangrTest, AddEuqipReachesTheLiveRecord) {
    auto store = started();
    store->PlayerInfo().GridList = {3, 0};
    store->PlayerInfo().GridLevelList = {1, 0};
    // No record is passed in, so the call has to find the started store's own. Gun 9 and level 2
    // go into the slot holding 0, at the same index in both lists.
    Data::AddEuqip(9, 2);
    EXPECT_EQ(store->PlayerInfo().GridList, (std::vector<int>{3, 9}));
    EXPECT_EQ(store->PlayerInfo().GridLevelList, (std::vector<int>{1, 2}));
}

TEST_F(SaveManangrTest, SaveWithBlanksAroundItLoads) {
    PlayerInfo old;
    old.wave = 7;
    old.gold = 777;
    const std::string json = recordToJsonText(old);
    // What editors and copies add: a final newline, CRLF, blank lines, indentation.
    for (const std::string& body : {encipher(json), json}) {
        for (const auto& [before, after] : {std::pair{"", "\n"}, std::pair{"", "\r\n"}, std::pair{"\n  ", " \t\r\n\n"},
                                            std::pair{"\t", ""}}) {
            writeSave(before + body + after);
            engine::LogCapture log;
            auto store = started();
            EXPECT_EQ(store->PlayerInfo().gold, 777) << body.front() << " with " << std::strlen(after) << " characters after";
            EXPECT_FALSE(log.contains("unreadable"));
        }
    }
    // Checked once after all eight loads, since a save moved aside in an earlier pass would still
    // be in the folder.
    EXPECT_TRUE(movedAside(dir_.path() / "data").empty());
}

// Another kind of file in place of the save: start-up goes on, the entry is moved aside like any
// unreadable save, and a new save takes its place.
struct OtherKindCase {
    // Also the word expected in the log, as in "not a regular file (a FIFO)".
    const char* name;
    bool fifo;  // else a folder
};

TEST_F(SaveManangrTest, FifoOrFolderInPlaceOfTheSaveIsMovedAsideWithoutBlocking) {
    for (const OtherKindCase c : {OtherKindCase{"FIFO", true}, OtherKindCase{"folder", false}}) {
        std::filesystem::create_directories(saveFile().parent_path());
        if (c.fifo)
            ASSERT_EQ(::mkfifo(saveFile().c_str(), 0644), 0);
        else
            std::filesystem::create_directory(saveFile());
        prefs_->setInt("Rank", 1);
        engine::LogCapture log;
        auto store = started();  // opening the FIFO for reading would wait here for a writer
        EXPECT_TRUE(log.contains("unreadable (not a regular file (a " + std::string(c.name) + "))")) << c.name;
        EXPECT_EQ(store->PlayerInfo().wave, 1);
        EXPECT_TRUE(IOhelper::GteData(dir_.path() / "data", testCipher())) << "a new save replaced it";
        EXPECT_TRUE(prefs_->hasKey("Rank"));
        const std::vector<std::string> aside = movedAside(dir_.path() / "data");
        ASSERT_EQ(aside.size(), 1u);
        // Clears the folder for the next pass, which expects exactly one moved entry; remove_all
        // also copes with a directory. The new save has to go too, because its name is needed for
        // the next entry.
        std::filesystem::remove_all(dir_.path() / "data" / aside[0]);
        std::filesystem::remove(saveFile());
        store.reset();
    }
}

// A save that is there but can't be opened may be whole: it is neither moved aside nor written
// over, and the session runs on a new record in memory.
TEST_F(SaveManangrTest, SaveThatCantBeOpenedIsKeptAndNeverWrittenOver) {
    for (auto [hook, reason] : {std::pair{&deniedSave, "Permission denied"}, std::pair{&failingDiskSave, "Input/output error"}}) {
        {
            auto store = started();
            store->PlayerInfo().gold = 4321;
            ASSERT_TRUE(store->ManualSave());
        }
        // Read before the hook is set and compared after it is cleared, so both reads see the real
        // file.
        const std::string intact = readFile(saveFile());
        prefs_->setInt("Rank", 1);

        engine::fileio::setOpenHookForTests(hook);
        engine::LogCapture log;
        auto store = started();
        EXPECT_TRUE(log.contains(std::string("can't be opened (") + reason + ")")) << reason;
        // With writes held, each save point below returns false, although the new record in memory
        // works as usual.
        EXPECT_TRUE(store->writesHeld());
        EXPECT_EQ(store->PlayerInfo().wave, 1);
        EXPECT_EQ(store->PlayerInfo().gold, 0);
        EXPECT_EQ(store->PlayerInfo().tili, 10);
        std::string background;
        EXPECT_FALSE(store->ManualSave());
        EXPECT_FALSE(store->SavePause(5.0f, background));
        EXPECT_FALSE(store->SaveQuit(5.0f, 10));
        EXPECT_TRUE(log.contains("quitting without saving"));
        store.reset();
        engine::fileio::setOpenHookForTests(nullptr);

        EXPECT_EQ(readFile(saveFile()), intact);
        EXPECT_TRUE(movedAside(dir_.path() / "data").empty());
        // Still there, so a save that can't be opened isn't taken for a first start, which would
        // erase the preferences.
        EXPECT_TRUE(prefs_->hasKey("Rank"));
        EXPECT_EQ(started()->PlayerInfo().gold, 4321) << "readable again, the save is all there";
    }
}

TEST_F(SaveManangrTest, SaveWithoutReadPermissionIsKept) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
    {
        auto store = started();
        store->PlayerInfo().gold = 4321;
        ASSERT_TRUE(store->ManualSave());
    }
    const std::string intact = readFile(saveFile());
    // Makes the real open fail, without a hook. Renaming a file needs rights on its folder only,
    // so these permissions wouldn't keep the store from moving or replacing it.
    ASSERT_EQ(::chmod(saveFile().c_str(), 0), 0);
    {
        engine::LogCapture log;
        auto store = started();
        EXPECT_TRUE(log.contains("can't be opened (Permission denied)"));
        EXPECT_FALSE(store->SaveQuit(0.0f, 0));
    }
    // Must come before readFile, which couldn't open the file otherwise.
    ASSERT_EQ(::chmod(saveFile().c_str(), 0644), 0);
    EXPECT_EQ(readFile(saveFile()), intact);
    EXPECT_TRUE(movedAside(dir_.path() / "data").empty());
}
