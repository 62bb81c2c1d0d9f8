#pragma once
// SaveManangr: the save store. It owns the one live PlayerInfo, reads it (or creates it) when the
// game starts, brings records of older versions up to date, and writes it at the save points:
// going to the background, coming back, quitting, a fresh save, and ManualSave. Changes between
// two save points live only in memory.
//
// One instance per process; the scene component that wraps it constructs it with the platform's
// data folder, the cipher settings and the stored preferences, then runs the creation step
// before anything reads the record. Get returns that instance.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/scene/Component.h"
#include "game/core/save/PlayerInfo.h"
#include "game/core/save/SaveCipher.h"

namespace engine {
class Preferences;
class World;
}

class SaveManangr final : public engine::Component {
    ENGINE_COMPONENT(SaveManangr)
public:
    struct Config {
        std::filesystem::path dataDir;              // the save folder; the file is dataDir/XqData
        SaveCipher cipher;                          // settings save.cipher_key and save.cipher_iv
        engine::Preferences* preferences = nullptr;  // stored preferences; not owned; may be null
    };

    // The world's store is made by Get(world); the other constructor serves tests.
    SaveManangr() = default;
    explicit SaveManangr(Config config);
    ~SaveManangr();
    SaveManangr(const SaveManangr&) = delete;
    SaveManangr& operator=(const SaveManangr&) = delete;

    // The live instance: the first one constructed and not yet destroyed; null before.
    static SaveManangr* Get() { return m_saveManangr; }
    // On first use (or once the store is gone) makes the kept scene object "SaveMananger" with
    // the store on it; adding it runs the creation step, so the record is loaded on return. The
    // folder, cipher and preferences come from the application context.
    static SaveManangr* Get(engine::World& world);

    // What the game manager adds to the pause and quit writes (gold earned while playing, the
    // background time, the earnings while away) and the rewarded-video load on a late return.
    struct GameValues {
        float awaredCount = 0.0f;
        int offlineearnings = 0;
        std::string* backgroundTime = nullptr;  // the game manager's field; null: none kept
        std::function<void()> loadVideo;
    };
    void SetGameValues(std::function<GameValues()> values) { gameValues_ = std::move(values); }

    // The creation step: creates the folder; on a first start (no file) builds, writes and reads
    // back the fresh record and erases the stored preferences; otherwise reads the file. A file
    // that can't be read at all (empty, neither ciphertext nor JSON) is moved aside as
    // "XqData.bad-<time>" and the game starts as on a first start. Then the older-save steps run
    // (DataRe, AddResetData, NewDataWrite); they change the record in memory only.
    // A save that is there but can't be opened (permissions, an I/O error) is not taken for a
    // broken one: the file is left as it is, the game runs on a fresh record in memory and no
    // save point writes over the file (each says so in the log).
    // Every record read from the file is repaired field by field (PlayerInfoRepair).
    // The stored preferences are erased on a true first start only, never on a recovery.
    void runCreationStep();

    ::PlayerInfo& PlayerInfo() { return m_playerInfo; }
    const ::PlayerInfo& PlayerInfo() const { return m_playerInfo; }
    void PlayerInfo(::PlayerInfo record) { m_playerInfo = std::move(record); }

    // Save points. Each writes the whole record; false (logged) when the file couldn't be written.
    bool ManualSave() { return SetPlayerInfo(); }
    // The write itself.
    bool SetPlayerInfo();
    // Going to the background: DifGold = the gold earned while playing (`awaredCount`, truncated),
    // `backgroundTime` = now as date text, the box-slot timers copied in, then the write.
    bool SavePause(float awaredCount, std::string& backgroundTime);
    // Coming back: writes the record; returns whether a rewarded video should be loaded, i.e.
    // `backgroundTime` is set and more than 10 minutes have passed since it.
    bool SaveResume(const std::string& backgroundTime);
    // Quitting: DifGold as on pausing, dateTime = now, _Offlineearnings = `offlineearnings`, the
    // box-slot timers copied in, then the write.
    bool SaveQuit(float awaredCount, int offlineearnings);

    // The game manager's copy of the running box-slot timers into the record; run before the
    // pause and quit writes. Set by the game manager; nothing happens while unset.
    void SetBoxSync(std::function<void()> synBoxData) { synBoxData_ = std::move(synBoxData); }
    void SynchronizationBoxData();

    // Ranking bookkeeping in the stored preferences: stores `index` under "Rank" when that key is
    // absent, otherwise a non-zero `index` under "Rnak"; true when "Rnak" then holds 1.
    bool GetIsInitializeRankData(int index);
    void InstanceObj();

    // The steps of the creation step, exposed for the game's start-up and for tests.
    // DataInitialize makes the fresh record (FreshRecord) the live one and writes it.
    void DataInitialize();
    static ::PlayerInfo FreshRecord();
    void GetPlayinfo();
    void DataRe(::PlayerInfo record);
    void AddResetData();
    void NewDataWrite();

    const std::filesystem::path& dataDir() const { return config_.dataDir; }
    std::filesystem::path saveFile() const;
    // True once the save file was found but could not be opened: no save point writes it then.
    bool writesHeld() const { return writesHeld_; }

    // The date the store timers fall back to: 2019/10/10 00:00:00.
    static engine::DateTime StoreTimerFallback();

protected:
    void onCreated() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

private:
    bool moveAsideUnreadable(const std::string& why);
    void checkDates();

    static SaveManangr* m_saveManangr;
    Config config_;
    ::PlayerInfo m_playerInfo;
    std::function<void()> synBoxData_;
    std::function<GameValues()> gameValues_;
    bool configured_ = false;
    bool writesHeld_ = false;
    std::string ownBackgroundTime_;
};

// The live save record, looked up through the store at each call: the store may be destroyed and
// made again between two frames (the scene code keeps no pointer to the record from one frame to
// the next; a class whose design names such a field refreshes it from here at each use). Null
// while there is no store. The pointer is good for the calling step only. `world` is the world
// asking; the store is the one of the process (SaveManangr::Get), which this never creates.
::PlayerInfo* saveRecord(const engine::World& world);
