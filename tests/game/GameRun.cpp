#include "tests/game/GameRun.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <system_error>

#include "engine/core/FileIO.h"
#include "engine/core/Settings.h"
#include "game/GameSetup.h"
#include "tests/game/AwaitedPanels.h"
#include "game/battle/screen/MobileTouchInput.h"
#include "game/battle/hero/SkillMananger.h"
#include "game/core/data/Data.h"
#include "game/core/MyGame.h"
#include "game/core/data/RecordFields.h"
#include "game/core/resources/ResourceMananger.h"
#include "game/core/save/StringEncryption.h"

#include "tests/game/debug/GameChatter.h"

namespace gamerun {

namespace {

// The process-wide state a run of the game leaves behind, cleared as a fresh process has it.
void resetGameState() {
    ResourceMananger::Reset();
    MobileTouchInput::Reset();
    Data::Clear();
    MyGame::GameDB.reset();
    MyGame::Language.clear();
    Skill::SkillMananger::Clear();
}

}  // namespace

SaveCipher shippedCipher() {
    engine::Settings settings;
    std::string error;
    EXPECT_TRUE(settings.mergeFile(std::filesystem::path(VORTANE_CONTENT_DIR) / "settings.json", error)) << error;
    std::optional<SaveCipher> cipher = SaveCipher::FromSettings(settings, error);
    EXPECT_TRUE(cipher) << error;
    return cipher.value_or(SaveCipher{});
}

std::optional<PlayerInfo> readSave(const std::filesystem::path& dataDir) {
    const SaveCipher cipher = shippedCipher();
    const std::optional<std::string> text = engine::fileio::readAll(dataDir / "XqData");
    if (!text) return std::nullopt;
    const std::optional<std::string> json = StringEncryption::TryDecryptDES(*text, cipher.key, cipher.iv);
    if (!json) return std::nullopt;
    return recordFromJsonText<PlayerInfo>(*json, "test save");
}

void writeSave(const std::filesystem::path& dataDir, const PlayerInfo& record) {
    const SaveCipher cipher = shippedCipher();
    std::filesystem::create_directories(dataDir);
    std::ofstream(dataDir / "XqData", std::ios::binary)
        << StringEncryption::EncryptDES(recordToJsonText(record), cipher.key, cipher.iv);
}

ScratchDir::ScratchDir(std::string_view prefix, Naming naming) {
    std::string name = std::string(prefix) + "-" + std::to_string(::getpid());
    if (naming == Naming::ProcessAndTest) {
        std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '-');
        name += "-" + test;
    }
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string autoplaySettings(bool autoplay) {
    return std::string(R"({"debug": {"autoplay": )") + (autoplay ? "true" : "false") + "}}";
}

std::optional<engine::CommandLine> headlessCommandLine(const std::filesystem::path& dir, const std::string& settings,
                                                       double seconds) {
    std::ofstream(dir / "settings.json") << settings;
    const std::string settingsArg = (dir / "settings.json").string();
    const std::string dataArg = (dir / "data").string();
    const std::string secondsArg = std::to_string(seconds);
    std::vector<std::string> args{"vortane", "--headless", "--settings", settingsArg, "--data-dir", dataArg,
                                  "--seconds", secondsArg};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    std::string error;
    std::optional<engine::CommandLine> cl = engine::CommandLine::parse(static_cast<int>(argv.size()), argv.data(), error);
    EXPECT_TRUE(cl) << error;
    return cl;
}

engine::CommandLine framesCommandLine(const std::filesystem::path& dir, const Frames& run) {
    engine::CommandLine cl;
    cl.headless = true;
    cl.dataDir = dir / "data";
    cl.frames = run.frames;
    if (!run.settings.empty()) {
        std::ofstream(dir / "settings.json") << run.settings;
        cl.settingsFile = dir / "settings.json";
    }
    if (!run.script.empty()) {
        std::ofstream(dir / "session.txt") << run.script;
        cl.script = dir / "session.txt";
    }
    return cl;
}

std::vector<std::string> Run::errors() const {
    std::vector<std::string> found;
    for (std::size_t i = 0; i < log.size(); ++i) {
        const engine::LogCapture::Line& line = log[i];
        if (line.level != engine::LogLevel::Error || autoplaytest::isGameChatter(line.text)) continue;
        if (isAwaitedPanelMiss(line.text)) continue;
        // The template lookup's miss names no key: it is the awaited one when the panel manager's
        // miss of an awaited panel follows it.
        if (line.text == kTemplateMiss && i + 1 < log.size() && isAwaitedPanelMiss(log[i + 1].text)) continue;
        found.push_back(line.text);
    }
    return found;
}

int Run::count(std::string_view fragment) const {
    return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const engine::LogCapture::Line& line) {
        return line.text.find(fragment) != std::string::npos;
    }));
}

Run run(const engine::CommandLine& commandLine, const FrameWatch& afterFrame) {
    resetGameState();
    engine::Application::Options options;
    options.defaultContentDir = VORTANE_CONTENT_DIR;
    options.setup = registerGame;
    options.afterFrame = afterFrame;
    Run result;
    engine::LogCapture log;
    {
        engine::Application app(std::move(options));
        result.exitCode = app.run(commandLine);
    }
    result.log = std::move(log.lines);
    log.clear();
    resetGameState();
    return result;
}

Run runHeadless(const std::filesystem::path& dir, const std::string& settings, double seconds,
                const FrameWatch& afterFrame) {
    const std::optional<engine::CommandLine> cl = headlessCommandLine(dir, settings, seconds);
    if (!cl) return {};
    return run(*cl, afterFrame);
}

}  // namespace gamerun
