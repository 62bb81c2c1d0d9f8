/*
 * Checks how asset bundles are found, opened and read, against small bundle files written to a
 * temporary folder. PathTools turns a platform into the bundle address; SingleAssetLoader opens
 * the bundle at such an address in a routine that needs the world to be stepped, and answers
 * requests only after that. AssetLoader works on a bundle that is already open and keeps the
 * assets it has read, so its tests open one directly and compare the bundle's read count. Failures
 * are reported through the log, so many tests capture it and compare the exact lines.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/asset/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/loop/AppContext.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/World.h"
#include "game/core/resources/AssetLoader.h"
#include "game/core/resources/PathTools.h"
#include "game/core/resources/SingleAssetLoader.h"

namespace {

using ABFrameWork::AssetLoader;
using ABFrameWork::PathTools;
using ABFrameWork::Platform;
using ABFrameWork::SingleAssetLoader;
using ClassEnum::ResourceType;

// Relative to the AssetBundles folder. It is also the bundle's name, which the completion callback
// receives.
constexpr const char* kWave = "waveprefab/waveprefab.ab";

// Runs the loaders' routines.
class BundleRunner : public engine::Component {
    ENGINE_COMPONENT(BundleRunner)
};

class AssetLoaderTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id and this counter give every test its own folder, so tests running side by
        // side cannot delete each other's files.
        static std::atomic<int> counter{0};
        root = std::filesystem::temp_directory_path() /
               ("vortane-abloader-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        const auto bundles = root / "content/StreamingAssets/AssetBundles";
        std::filesystem::create_directories(bundles / "waveprefab");
        std::filesystem::create_directories(bundles / "junk");
        // The stream is a temporary, so the file is written and closed at the end of this
        // statement, before a loader can open it. The order of the assets matters: a test below
        // expects the names in this order.
        std::ofstream(bundles / kWave) << R"({"format": "vortane-bundle", "version": 1, "assets": {
            "Wave1": {"kind": "Template", "data": {"name": "Wave1"}},
            "Wave2": {"kind": "Template", "data": {"name": "Wave2"}},
            "Shot": {"kind": "Text", "data": "bang"}}})";
        // A file that exists but holds no bundle; it takes another path through the loader than a
        // missing file does.
        std::ofstream(bundles / "junk/junk.ab") << "not a bundle";
        paths = engine::Paths{root / "data", root / "content"};
        app = &world.addService<engine::AppContext>(engine::CommandLine{}, engine::Settings{}, paths);
        runner = world.createObject("BundleRunner")->addComponent<BundleRunner>();
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // Runs the loader's LoadAB on the runner until the routine has ended.
    void open(SingleAssetLoader& loader, std::function<void()> action = {}) {
        engine::RoutineHandle routine = runner->startRoutine(loader.LoadAB(world, std::move(action)));
        // Ten frames at most, so a routine that never ends fails the check below and does not hang
        // the test.
        for (int i = 0; i < 10 && routine.running(); ++i) world.step(1.0 / 60.0);
        // A failed ASSERT leaves this helper only; the test that called it goes on.
        ASSERT_FALSE(routine.running());
    }
    std::string address(const std::string& name) const {
        // Must give the same text as the loader's own address, since the log checks compare it.
        // The root is absolute and starts with a slash, so the address has three of them.
        return "file://" + (root / "content/StreamingAssets/AssetBundles").generic_string() + "/" + name;
    }
    std::filesystem::path root;
    engine::Paths paths;
    engine::World world;
    // Owned by the world, like the runner; both are null until SetUp has run.
    engine::AppContext* app = nullptr;
    BundleRunner* runner = nullptr;
};

TEST(PathTools, BundleFolderFollowsThePlatformRule) {
    const engine::Paths paths{"/data", "/game/content"};
    struct Case {
        Platform platform;
        std::string folder;
        std::string name;
    };
    // A platform's folder and its name do not go together: Linux has a folder but an empty name.
    // Android addresses the inside of its package, hence "jar:" and the "!".
    const std::vector<Case> cases = {
        {Platform::Windows, "file:///game/content/StreamingAssets/AssetBundles", "Windows"},
        {Platform::IPhone, "file:///game/content/StreamingAssets/AssetBundles", "IPhone"},
        {Platform::Linux, "file:///game/content/StreamingAssets/AssetBundles", ""},
        {Platform::Android, "jar:file:///game/content!/assets/AssetBundles", "Android"},
        {Platform::Other, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PathTools::GetWWWPath(paths, c.platform), c.folder);
        EXPECT_EQ(PathTools::GetPlatfromName(c.platform), c.name);
    }
    // Holds on a Linux build, so this test expects to run there.
    EXPECT_EQ(PathTools::CurrentPlatform(), Platform::Linux);
    EXPECT_EQ(PathTools::GetABResourcesPath(paths), "/game/content/ResourcesPrefab/Prefab");
}

TEST_F(AssetLoaderTest, CompletionCallbackThenActionRunOnceTheBundleHasOpened) {
    std::vector<std::string> order;
    SingleAssetLoader loader(paths, kWave, [&](const std::string& name) { order.push_back("complete " + name); });
    EXPECT_EQ(loader.abDownLoadPath(), address(kWave));

    engine::LogCapture log;
    // Asked before LoadAB has run, the loader gives null and writes an error line; it does not
    // start opening by itself.
    EXPECT_EQ(loader.LoadAsset<engine::Template>("Wave1", true, ResourceType::Wave), nullptr);
    EXPECT_TRUE(log.contains("ABFrameWork.SingleAssetLoader/LoadAsset() assetLoader==null,please check!"));

    // Started here and not through open(), so that the moment between the start and the first step
    // can be checked.
    engine::RoutineHandle routine = runner->startRoutine(loader.LoadAB(world, [&] { order.push_back("action"); }));
    EXPECT_TRUE(order.empty());  // the bundle opens over the next frames
    for (int i = 0; i < 10 && routine.running(); ++i) world.step(1.0 / 60.0);
    EXPECT_EQ(order, (std::vector<std::string>{"complete waveprefab/waveprefab.ab", "action"}));

    auto wave = loader.LoadAsset<engine::Template>("Wave1", true, ResourceType::Wave);
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->root().name(), "Wave1");
    EXPECT_EQ(loader.RetrivalAllAssetName(), (std::vector<std::string>{"Wave1", "Wave2", "Shot"}));
    // The single error is the one from the early request; opening and reading added none.
    EXPECT_EQ(log.errorCount(), 1);
}

TEST_F(AssetLoaderTest, EveryRequestBeforeTheBundleHasOpenedWritesItsLine) {
    struct Case {
        std::function<void(SingleAssetLoader&)> call;
        std::string line;
    };
    const std::string kPrefix = "ABFrameWork.SingleAssetLoader/";
    const std::vector<Case> cases = {
        {[](SingleAssetLoader& l) { EXPECT_EQ(l.LoadAsset<engine::TextAsset>("Shot", true, ResourceType::One), nullptr); },
         "LoadAsset() assetLoader==null,please check!"},
        {[](SingleAssetLoader& l) { l.UnLoadAsset(nullptr); }, "UnLoadAsset(Object asset) assetLoader==null,please check!"},
        {[](SingleAssetLoader& l) { l.Dispose(); }, "Dispose() assetLoader==null,please check!"},
        {[](SingleAssetLoader& l) { l.DisposeAll(); }, "DisposeAll() assetLoader==null,please check!"},
        {[](SingleAssetLoader& l) { EXPECT_FALSE(l.RetrivalAllAssetName()); }, "etrivalAllAssetName() assetLoader==null,please check!"},
    };
    // One loader serves all the cases, so it also shows that Dispose and DisposeAll on an unopened
    // loader leave it able to answer the next call.
    SingleAssetLoader loader(paths, kWave);
    for (const Case& c : cases) {
        // A new capture per case, so the count of one line belongs to this call alone.
        engine::LogCapture log;
        c.call(loader);
        ASSERT_EQ(log.lines.size(), 1u) << c.line;
        EXPECT_EQ(log.lines[0].text, kPrefix + c.line);
        EXPECT_EQ(log.lines[0].level, engine::LogLevel::Error);
    }
}

TEST_F(AssetLoaderTest, AnUnreadableBundleIsLoggedAndCallsNothing) {
    int calls = 0;
    // SetUp writes no such file. Both callbacks raise the same counter, so 0 means that neither of
    // them ran.
    SingleAssetLoader loader(paths, "playerprefab/playerprefab.ab", [&](const std::string&) { ++calls; });
    engine::LogCapture log;
    open(loader, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(loader.isOpened());
    EXPECT_TRUE(log.contains("ABFrameWork.SingleAssetLoader/ LoadAB() can't read the bundle at " +
                             address("playerprefab/playerprefab.ab")));
}

// In contrast to a missing file, the routine carries on to its end here: the completion callback
// is skipped because there is no bundle, but the action still runs.
TEST_F(AssetLoaderTest, AFileThatIsNoBundleWritesTheLoadErrorLineAndStillRunsTheAction) {
    std::vector<std::string> order;
    SingleAssetLoader loader(paths, "junk/junk.ab", [&](const std::string&) { order.push_back("complete"); });
    engine::LogCapture log;
    open(loader, [&] { order.push_back("action"); });
    EXPECT_EQ(order, (std::vector<std::string>{"action"}));
    EXPECT_TRUE(log.contains("ABFrameWork.SingleAssetLoader/ LoadAB() loadError ,please check! the" +
                             address("junk/junk.ab") + " should be null"));
}

class AssetCacheTest : public AssetLoaderTest {
protected:
    void SetUp() override {
        // Must come first: it writes the bundle file and creates the app whose assets the request
        // uses.
        AssetLoaderTest::SetUp();
        auto request = std::make_shared<engine::AssetBundleRequest>(address(kWave), app->assets);
        // The world drives the request, so it moves on when the world is stepped; the loop allows
        // it three frames.
        world.track(request);
        for (int i = 0; i < 3 && !request->isDone(); ++i) world.step(1.0 / 60.0);
        ab = request->bundle();
        ASSERT_NE(ab, nullptr);
    }
    // Shared by all the loaders of a test, so its read count keeps growing; tests compare it with
    // an earlier value.
    std::shared_ptr<engine::AssetBundle> ab;
};

// Each case asks twice for the same asset. One read means that the second answer came from the
// cache; audio is read twice even though caching was asked for.
TEST_F(AssetCacheTest, CachedAssetsAreReadOnceAndClipsAndUncachedOnesEveryTime) {
    struct Case {
        std::string name;
        std::function<bool(AssetLoader&)> load;  // true when the asset came back
        int reads;                               // bundle reads for two requests
    };
    const std::vector<Case> cases = {
        {"cached", [](AssetLoader& l) { return l.LoadAsset<engine::Template>("Wave1", ResourceType::Wave, true) != nullptr; }, 1},
        {"uncached", [](AssetLoader& l) { return l.LoadRes<engine::Template>("Wave2", false, ResourceType::Wave) != nullptr; }, 2},
        {"audio", [](AssetLoader& l) { return l.LoadRes<engine::TextAsset>("Shot", true, ResourceType::Audio) != nullptr; }, 2},
    };
    for (const Case& c : cases) {
        // A new loader starts with an empty cache, so no case profits from the one before.
        AssetLoader loader(ab);
        const int before = ab->readCount();
        EXPECT_TRUE(c.load(loader)) << c.name;
        EXPECT_TRUE(c.load(loader)) << c.name;
        EXPECT_EQ(ab->readCount() - before, c.reads) << c.name;
    }
}

TEST_F(AssetCacheTest, MissesAndOtherKindsGiveNone) {
    AssetLoader loader(ab);
    // Puts "Wave1" into the cache as a template, which the next request then asks for as another
    // type.
    ASSERT_NE(loader.LoadRes<engine::Template>("Wave1", true, ResourceType::Wave), nullptr);
    const int reads = ab->readCount();
    engine::LogCapture log;
    EXPECT_EQ(loader.LoadRes<engine::TextAsset>("Wave1", true, ResourceType::One), nullptr);  // cached as a template
    // No further read and no log line: the cached entry decides the answer, and the wrong type
    // simply gives null.
    EXPECT_EQ(ab->readCount(), reads);
    EXPECT_TRUE(log.lines.empty());

    EXPECT_EQ(loader.LoadRes<engine::Template>("Missing", true, ResourceType::Wave), nullptr);
    EXPECT_FALSE(loader.UnLoadAsset(nullptr));
    // A loader without a bundle writes its line when it is built, and the load after it writes a
    // second.
    AssetLoader empty(nullptr);
    EXPECT_EQ(empty.LoadRes<engine::Template>("Wave1", true, ResourceType::Wave), nullptr);
    std::vector<std::string> texts;
    for (const auto& line : log.lines) texts.push_back(line.text);
    // Four lines in the order of the calls: the missing asset, the null unload, the loader without
    // a bundle, and its load.
    EXPECT_EQ(texts, (std::vector<std::string>{"ABFrameWork.AssetLoader/LoadRes<T>/tmpRes == null,please check!",
                                               "ABFrameWork.AssetLoader/UnLoadAsset/asset == null,please check!",
                                               "ABFrameWork.AssetLoader/AssetLoader/abObj= null,please check!",
                                               "ABFrameWork.AssetLoader/LoadRes<T>/tmpRes == null,please check!"}));
}

TEST_F(AssetCacheTest, DisposeKeepsLoadedAssetsAndDisposeAllLetsGoOfThem) {
    AssetLoader loader(ab);
    auto wave = loader.LoadRes<engine::Template>("Wave1", true, ResourceType::Wave);
    loader.Dispose();
    EXPECT_TRUE(ab->isUnloaded());
    // The bundle is unloaded by now, so the same pointer can only come from the loader's cache.
    EXPECT_EQ(loader.LoadRes<engine::Template>("Wave1", true, ResourceType::Wave), wave);
    loader.DisposeAll();
    engine::LogCapture log;
    // DisposeAll has emptied the cache and the unloaded bundle cannot refill it. The local pointer
    // still holds the asset, but the loader no longer knows it.
    EXPECT_EQ(loader.LoadRes<engine::Template>("Wave1", true, ResourceType::Wave), nullptr);
    EXPECT_EQ(loader.LoadAllPrefab<engine::Template>("").size(), 0u);
}

}  // namespace
