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
#include "game/core/PlayerInfo.h"
#include "game/core/SaveCipher.h"

namespace engine {
class Preferences;
}

class SaveManangr {
public:
    struct Config {
        std::filesystem::path dataDir;              // the save folder; the file is dataDir/XqData
        SaveCipher cipher;                          // settings save.cipher_key and save.cipher_iv
        engine::Preferences* preferences = nullptr;  // stored preferences; not owned; may be null
    };

    explicit SaveManangr(Config config);
    ~SaveManangr();
    SaveManangr(const SaveManangr&) = delete;
    SaveManangr& operator=(const SaveManangr&) = delete;

    // The live instance: the first one constructed and not yet destroyed; null before.
    static SaveManangr* Get() { return m_saveManangr; }

    // The creation step: creates the folder; on a first start (no file) builds, writes and reads
    // back the fresh record and erases the stored preferences; otherwise reads the file. A file
    // that can't be read at all (empty, neither ciphertext nor JSON) is moved aside as
    // "XqData.bad-<time>" and the game starts as on a first start. Then the older-save steps run
    // (DataRe, AddResetData, NewDataWrite); they change the record in memory only.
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
    void DataInitialize();
    void GetPlayinfo();
    void DataRe(::PlayerInfo record);
    void AddResetData();
    void NewDataWrite();

    const std::filesystem::path& dataDir() const { return config_.dataDir; }
    std::filesystem::path saveFile() const;

    // The date the store timers fall back to: 2019/10/10 00:00:00.
    static engine::DateTime StoreTimerFallback();

private:
    bool moveAsideUnreadable(const std::string& why);
    void checkDates();

    static SaveManangr* m_saveManangr;
    Config config_;
    ::PlayerInfo m_playerInfo;
    std::function<void()> synBoxData_;
};
