// Save codec and data asset speed: writing the whole player record (JSON, DES, Base64, atomic
// file write), reading it back, and reading the static data asset from its JSON text. Targets:
// under 2 ms for each save direction, under 20 ms for the asset.

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "game/core/save/IOhelper.h"
#include "game/core/MyGame.h"
#include "game/core/save/PlayerInfo.h"
#include "game/core/save/StringEncryption.h"

namespace {

// The three save benchmarks share this fixed cipher, so what SetData writes, GteData can read back
// with the same key and iv. DES takes an 8-byte key and works in 8-byte blocks, hence eight
// characters in one and eight bytes in the other.
SaveCipher benchCipher() {
    SaveCipher cipher;
    cipher.key = "58203716";
    cipher.iv = {0x9E, 0x4B, 0x21, 0xC7, 0xD3, 0x08, 0x5A, 0xF6};
    return cipher;
}

// A record as a long-played game has it: every list at its full size.
PlayerInfo fullRecord() {
    // Fixed values only, so every run and every benchmark encodes the same record and timings stay
    // comparable. Changing a list length changes the size of the text that is encrypted and
    // written, and with it the measured time.
    PlayerInfo p;
    p.wave = 120;
    p.gold = 987654;
    p.WeaponLevelDamageList.assign(20, 7);
    p.WeaponLevelBulletList.assign(20, 3);
    p.MissionComplete.assign(12, 1);
    p.WeaponUnlock.assign(20, 1);
    p.ParticleUnlock.assign(23, 1);
    p.ParticleNowTarget.assign(23, 40);
    p.TalentLevelList.assign(6, 9);
    p.EquipList.assign(6, 17);
    p.EquipLevelList.assign(6, 55);
    p.GridList.assign(19, 5);
    p.GridLevelList.assign(19, 12);
    // The last value cycles through 1 to 4: id 3 gets 4, id 4 gets 1 and id 20 gets 1 again.
    for (int id = 1; id <= 20; ++id) p.weaponDatas.emplace_back(id, 30, id % 4 + 1);
    p.boxDatas.assign(4, ClassEnum::Box{3, 12.0f, 41.5f, "2024/03/14 15:09:26", 2});
    p.mianBoxDates.assign(3, ClassEnum::MianBoxDate{"2024/03/14 15:09:26"});
    for (int id = 1; id <= 20; ++id) p._novDatas.push_back({id, true});
    for (int id = 1; id <= 20; ++id) p._newWaveAwareds.push_back({id, true});
    return p;
}

// The process id in the name keeps two runs at the same time out of each other's files. Within one
// process each caller gets the same directory, so a benchmark removes it only after its own loop,
// and the next call creates it again.
std::filesystem::path scratch() {
    auto dir = std::filesystem::temp_directory_path() / ("vortane-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

// A generated asset of the shipped size, for when the content has none yet.
std::string generatedAsset() {
    GameDB db;
    for (int i = 0; i < 200; ++i) {
        db.strTableCN.push_back("中文文本 " + std::to_string(i) + "^第二行");
        db.strTableEN.push_back("English text " + std::to_string(i) + "^second line");
    }
    // Ids start at 1 but the enum values at 100000, so gun 1 casts 100000 and gun 20 casts 100019.
    for (int i = 1; i <= 20; ++i)
        db.gunData.push_back(GunData{i, static_cast<GunType>(100000 + i - 1), GunProp::rifle, "Hero" + std::to_string(i),
                                     12.5f, 0.12f, 30, 30, 1, 0, 40.0f, 0, 1.5f, 0.5f, 100, 500, 3000, 200, 50, 2.1f, 2});
    // The modulos vary the rows without randomness. Row 16 is named "Scene5", and its i % 11 == 5
    // test holds; the last column runs from 1 to 55, so row 55 gets 1 and row 500 gets 6.
    for (int i = 1; i <= 500; ++i)
        db.sceneDatas.push_back(SceneData{i, 0.3f, "Scene" + std::to_string(i % 11), 100 + i, 0, 150.0f + i, 12.0f + i,
                                          0, i % 2, i % 3, i % 4, i % 5, 180, 181, i % 11 == 5, ClassEnum::Type::One,
                                          ClassEnum::GameNpcType::One, 60, "13", 500 + i, i % 55 + 1});
    for (int i = 1; i <= 12; ++i)
        db.missionDatas.push_back(MissionData{i, "content", 5, "Win levels", "赢得关卡", 100, "Gold", "LEVEL"});
    for (int i = 1; i <= 24; ++i) db.equipDatas.push_back(EquipData{i, "Hp" + std::to_string(i % 4 + 1), 1.0f, 0.5f, 100, 3});
    // One pass adds a row of the same kind to all three event tables, so they match index by
    // index, from 700000 up to 700056.
    for (int i = 0; i < 57; ++i) {
        const auto kind = static_cast<AdjustEventType>(700000 + i);
        db.eventDatas.push_back(EventData{"tok" + std::to_string(i), kind, "label"});
        db.androidEvntDatas.push_back(AndroidEvntData{"and" + std::to_string(i), kind});
        db.iOSEvntDatas.push_back(IOSEvntData{"ios" + std::to_string(i), kind});
    }
    for (int i = 0; i < 200; ++i) db.iPDatas.push_back(IPData{1.5f, "c" + std::to_string(i), "C" + std::to_string(i)});
    for (int i = 0; i < 100; ++i) db.npcNames.push_back(NpcName{i, "Name" + std::to_string(i)});
    for (int i = 1; i <= 30; ++i)
        db.itemDatas.push_back(ItemData{"Item" + std::to_string(i), i, "#FFFFFF", "1", "des", "weapon", "equip", "Box", "icon"});
    for (int i = 1; i <= 20; ++i) db.noviceGuideDatas.push_back(NoviceGuideData{i, ClassEnum::NoviceRectType::Rect, 1, 0, 100, i, "Button"});
    for (int i = 1; i <= 10; ++i)
        db.boxDatas.push_back(BoxData{i, "box", 0, "1*2", "1*2", "10*20", "3*4", 60.0f, 30.0f, 50, 0});
    return recordToJsonText(db);
}

std::string assetText() {
    const auto shipped = std::filesystem::path(VORTANE_CONTENT_DIR) / "Resources" / "AssetsBundle" / "Data.json";
    // The shipped file wins whenever it can be read; otherwise the generated text stands in. The
    // two differ in content, so compare timings only between runs that parsed the same one.
    if (auto text = engine::fileio::readAll(shipped)) return *text;
    return generatedAsset();
}

void SaveEncode(benchmark::State& state) {
    const PlayerInfo record = fullRecord();
    const SaveCipher cipher = benchCipher();
    // Turning the record into JSON happens inside the loop, so the time covers serializing and
    // encrypting but no file access.
    for (auto _ : state) benchmark::DoNotOptimize(StringEncryption::EncryptDES(recordToJsonText(record), cipher.key, cipher.iv));
}
BENCHMARK(SaveEncode)->Unit(benchmark::kMicrosecond);

void SaveEncodeAndWrite(benchmark::State& state) {
    const PlayerInfo record = fullRecord();
    const SaveCipher cipher = benchCipher();
    const auto dir = scratch();
    // Each pass saves into the same directory; creating and removing it stay outside the timed
    // loop.
    for (auto _ : state) benchmark::DoNotOptimize(IOhelper::SetData(dir, record, cipher));
    std::filesystem::remove_all(dir);
}
BENCHMARK(SaveEncodeAndWrite)->Unit(benchmark::kMicrosecond);

void SaveReadAndDecode(benchmark::State& state) {
    const SaveCipher cipher = benchCipher();
    const auto dir = scratch();
    // One untimed save gives the loop its input. It must use the same directory and cipher as the
    // reads below.
    IOhelper::SetData(dir, fullRecord(), cipher);
    for (auto _ : state) benchmark::DoNotOptimize(IOhelper::GteData(dir, cipher));
    std::filesystem::remove_all(dir);
}
BENCHMARK(SaveReadAndDecode)->Unit(benchmark::kMicrosecond);

void DataAssetFromJson(benchmark::State& state) {
    // Raised before parsing so that messages below error level do not add logging time to the
    // measurement.
    engine::log::setMinimumLevel(engine::LogLevel::Error);
    const std::string text = assetText();
    // The size of the parsed text, reported beside the time, helps tell which asset was measured.
    state.counters["bytes"] = static_cast<double>(text.size());
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(MyGame::ParseDataAsset(text, "Data.json", error));
}
// Milliseconds here, against microseconds for the saves, where the 2 ms target reads as 2000.
BENCHMARK(DataAssetFromJson)->Unit(benchmark::kMillisecond);

}  // namespace
