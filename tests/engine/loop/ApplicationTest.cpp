#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/loop/Application.h"

namespace {

// Counts the quit notifications of a run.
class QuitProbe final : public engine::Component {
    ENGINE_COMPONENT(QuitProbe)
public:
    static inline int quits = 0;
    static inline long lastFrame = 0;

protected:
    void onUpdate() override { lastFrame = time().frameCount; }
    void onApplicationQuit() override { ++quits; }
};

class ApplicationTest : public testing::Test {
protected:
    void SetUp() override {
        engine::ComponentRegistry::add<QuitProbe>();
        root = std::filesystem::temp_directory_path() / ("vortane-app-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "content/Scenes");
        std::ofstream(root / "content/Scenes/Boot.json")
            << R"({"objects": [{"name": "Probe", "components": [{"type": "QuitProbe"}]}]})";
        QuitProbe::quits = 0;
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    engine::CommandLine headless() {
        engine::CommandLine cl;
        cl.headless = true;
        cl.contentDir = root / "content";
        cl.dataDir = root / "data";
        return cl;
    }
    int run(const engine::CommandLine& cl) {
        engine::Application::Options options;
        options.defaultContentDir = root / "content";
        engine::Application app(std::move(options));
        return app.run(cl);
    }
    std::filesystem::path root;
};

TEST_F(ApplicationTest, HeadlessFrameLimitRunsThatManyVirtualFramesAndQuitsThroughTheQuitPath) {
    auto cl = headless();
    cl.frames = 600;
    EXPECT_EQ(run(cl), 0);
    EXPECT_EQ(QuitProbe::lastFrame, 600);
    EXPECT_EQ(QuitProbe::quits, 1);
    EXPECT_TRUE(std::filesystem::is_directory(root / "data"));
}

TEST_F(ApplicationTest, SecondsLimitCountsVirtualSeconds) {
    auto cl = headless();
    cl.seconds = 2.0;
    EXPECT_EQ(run(cl), 0);
    EXPECT_EQ(QuitProbe::lastFrame, 120);
}

TEST_F(ApplicationTest, MissingContentOrMalformedSettingsStopStartUpWithAnError) {
    auto cl = headless();
    cl.frames = 1;
    cl.contentDir = root / "nowhere";
    EXPECT_EQ(run(cl), 1);

    std::ofstream(root / "bad.json") << "{ broken";
    cl = headless();
    cl.frames = 1;
    cl.settingsFile = root / "bad.json";
    EXPECT_EQ(run(cl), 1);
    EXPECT_EQ(QuitProbe::quits, 0);
}

}  // namespace
