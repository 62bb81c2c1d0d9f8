/*
 * Loads templates and texts from real files in a temporary folder, either by path from a resource
 * folder or by name from a bundle. A bundle request is tracked by the world and finishes while the
 * world steps; opening only indexes the entries, and each is parsed when it is asked for. The
 * tests follow that split: header and structure errors leave the request without a bundle, while a
 * bad entry shows up only on loading it. Failures return null and leave a line in the log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/asset/AssetBundle.h"
#include "engine/asset/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/World.h"

namespace {

// Owns a folder of small good and bad files that is rebuilt for each test.
class AssetTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder. Tests within one process run in turn and can reuse the name, because TearDown
        // removes the folder.
        dir = std::filesystem::temp_directory_path() / ("vortane-assets-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "Resources/Prefabs");
        // Each stream here is a temporary that closes at the end of its statement, so the file is
        // complete before anything reads it.
        std::ofstream(dir / "Resources/Prefabs/Tip.json") << R"({"name": "Tip", "children": [{"name": "Label"}]})";
        std::ofstream(dir / "Resources/Broken.json") << "{ not json";
        std::ofstream(dir / "level.ab") << R"({"format": "vortane-bundle", "version": 1, "assets": {
            "Wave1": {"kind": "Template", "data": {"name": "Wave1", "children": [{"name": "Enemy"}]}},
            "Notes": {"kind": "Text", "data": "hello"}}})";
        std::ofstream(dir / "junk.ab") << "PK\x03\x04 zip, not ours";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::shared_ptr<engine::AssetBundleRequest> open(const std::string& address) {
        if (!db) db = std::make_unique<engine::AssetDatabase>(dir / "Resources");
        auto request = std::make_shared<engine::AssetBundleRequest>(address, *db);
        world.track(request);
        for (int i = 0; i < 3 && !request->isDone(); ++i) world.step(1.0 / 60.0);
        return request;
    }

    std::filesystem::path dir;
    // Declared before the world, so it is destroyed after it: requests tracked by the world were
    // built on this database.
    std::unique_ptr<engine::AssetDatabase> db;
    engine::World world;
};

// Paths are relative to the resource folder and leave out the extension: "Prefabs/Tip" is
// Resources/Prefabs/Tip.json.
TEST_F(AssetTest, ResourceTemplatesLoadOnceByPathAndMissesAreLogged) {
    engine::AssetDatabase local(dir / "Resources");
    auto tip = local.load<engine::Template>("Prefabs/Tip");
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->root().transform().child(0)->object().name(), "Label");
    // Compares the pointers, so an equal template parsed a second time would fail.
    EXPECT_EQ(local.load<engine::Template>("Prefabs/Tip"), tip);  // cached

    // Two kinds of failure, told apart by their log lines: a path with no file is named, and a
    // file that does not parse is called malformed.
    engine::LogCapture capture;
    EXPECT_FALSE(local.load<engine::Template>("Prefabs/Nothing"));
    EXPECT_FALSE(local.load<engine::Template>("Broken"));
    EXPECT_TRUE(capture.contains("Prefabs/Nothing"));
    EXPECT_TRUE(capture.contains("malformed"));
}

TEST_F(AssetTest, BundleOpensFromAFileAddressAndServesAssetsByNameAndKind) {
    auto request = open("file://" + (dir / "level.ab").string());
    ASSERT_TRUE(request->isDone());
    ASSERT_TRUE(request->bundle());
    EXPECT_FLOAT_EQ(request->downloadProgress(), 1.0f);
    auto& bundle = *request->bundle();
    // Names come in the order of the file; sorted, Notes would be first.
    EXPECT_EQ(bundle.allAssetNames(), (std::vector<std::string>{"Wave1", "Notes"}));
    auto wave = bundle.loadAsset<engine::Template>("Wave1");
    ASSERT_TRUE(wave);
    // The template stays as it is, and the world gets a copy whose name is marked as a clone.
    engine::Object* copy = world.instantiate(wave->root());
    EXPECT_EQ(copy->name(), "Wave1(Clone)");
    EXPECT_EQ(bundle.loadAsset<engine::TextAsset>("Notes")->text(), "hello");
    // The name exists, but its kind is Template. Asking for another type gives null, not a wrongly
    // typed asset.
    EXPECT_FALSE(bundle.loadAsset<engine::TextAsset>("Wave1"));  // another kind
    EXPECT_FALSE(bundle.loadAsset<engine::Template>("Missing"));
}

// A request that fails still becomes done, so code waiting on it goes on and must check bundle()
// as well as isDone().
TEST_F(AssetTest, UnreadableAndForeignBundlesFinishWithoutABundleAndAreLogged) {
    engine::LogCapture capture;
    auto missing = open("file://" + (dir / "nope.ab").string());
    EXPECT_TRUE(missing->isDone());
    EXPECT_FALSE(missing->bundle());
    // Progress tells the two failures apart: a file that could not be read stays below 1, while
    // the junk file below was read in full and then refused.
    EXPECT_LT(missing->downloadProgress(), 1.0f);

    auto junk = open((dir / "junk.ab").string());
    EXPECT_TRUE(junk->isDone());
    EXPECT_FALSE(junk->bundle());
    EXPECT_FLOAT_EQ(junk->downloadProgress(), 1.0f);

    auto jar = open("jar:file:///app.apk!/assets/x.ab");
    EXPECT_FALSE(jar->bundle());
    // One error for each of the three requests, with no repeats.
    EXPECT_EQ(capture.errorCount(), 3);
}

// Opening indexes the entries without parsing them; the index must still find every entry's exact
// text past strings holding brackets, quotes and escapes, and refuse text that is not a bundle.
TEST(AssetBundleIndex, FindsEachEntrysTextAndRefusesWhatIsNotABundle) {
    std::vector<engine::AssetBundle::Entry> entries;
    std::string error;
    // The strings hold a closing brace, a bracket and an escaped quote, so counting brackets
    // without following strings would end a value too early. The note comes before the assets and
    // has to be skipped whole.
    const std::string text = R"( {"format": "vortane-bundle", "note": ["}", {"a": "\"]"}], "version": 1,
        "assets": {"A\u00e9": {"kind": "Text", "data": "x}\"{"}, "B": {"kind": "Template", "data": {"name": "B", "c": [1, [2]]}},
                   "C": 5}} )";
    ASSERT_TRUE(engine::AssetBundle::index(text, entries, error)) << error;
    ASSERT_EQ(entries.size(), 3u);
    // The name is decoded from its JSON escape, whereas offset and length below refer to the text
    // as written, escapes included.
    EXPECT_EQ(entries[0].name, "A\u00e9");
    EXPECT_EQ(text.substr(entries[0].offset, entries[0].length), R"({"kind": "Text", "data": "x}\"{"})");
    EXPECT_EQ(text.substr(entries[1].offset, entries[1].length), R"({"kind": "Template", "data": {"name": "B", "c": [1, [2]]}})");
    // A bare number is indexed like any other value; whether it makes a usable asset is not the
    // index's concern.
    EXPECT_EQ(text.substr(entries[2].offset, entries[2].length), "5");

    // The brackets balance, so only the depth is wrong: 70 arrays inside two objects make 72
    // levels. The text accepted above goes six deep.
    const std::string deep = R"({"assets": {"D": )" + std::string(70, '[') + std::string(70, ']') + "}}";
    // In turn: not JSON, not an object, no assets, assets that are not an object, a cut-off
    // object, an unclosed string, text after the end, a missing colon, and the deep nesting.
    for (const std::string& bad : {std::string("PK\x03\x04"), std::string("[1]"), std::string(R"({"version": 1})"),
                                   std::string(R"({"assets": []})"), std::string(R"({"assets": {"A": {"kind": "Text"})"),
                                   std::string(R"({"assets": {"A": "open}})"), std::string(R"({"assets": {}} trailing)"),
                                   std::string(R"({"assets": {"A" {}}})"), deep}) {
        // Cut to 40 characters so that the deeply nested text does not fill the failure message.
        SCOPED_TRACE(bad.substr(0, 40));
        EXPECT_FALSE(engine::AssetBundle::index(bad, entries, error));
        EXPECT_FALSE(error.empty());
    }
}

// A bundle written for another format or version would have its templates read as what they are
// not: it is refused as a whole when it opens, with one line naming the file and the header.
TEST_F(AssetTest, ABundleWhoseHeaderNamesAnotherFormatOrVersionIsRefusedNamingTheFile) {
    // Each header has at least one wrong value or type. The version must be a number, so the
    // string "1" is refused, and 1.5 is not rounded to 1.
    const char* const headers[] = {R"("format": "vortane-bundle", "version": 2)", R"("format": "unity-ab", "version": 1)",
                                   R"("format": 7)", R"("version": "1")", R"("version": 1.5)"};
    for (const char* header : headers) {
        SCOPED_TRACE(header);
        std::ofstream(dir / "other.ab", std::ios::trunc)
            << "{" << header << R"(, "assets": {"Notes": {"kind": "Text", "data": "hello"}}})";
        // Created inside the loop, so that each header's error count starts from zero.
        engine::LogCapture capture;
        auto request = open((dir / "other.ab").string());
        EXPECT_TRUE(request->isDone());
        EXPECT_FALSE(request->bundle());
        ASSERT_EQ(capture.errorCount(), 1);
        EXPECT_TRUE(capture.contains("other.ab\" is not an asset bundle: the header names ")) << request->error();
        EXPECT_TRUE(capture.contains("this build reads \"vortane-bundle\" version 1"));
    }
    // A header that matches, with the version written as a whole float, opens.
    std::ofstream(dir / "other.ab", std::ios::trunc)
        << R"({"version": 1.0, "format": "vortane-bundle", "assets": {"Notes": {"kind": "Text", "data": "hello"}}})";
    EXPECT_TRUE(open((dir / "other.ab").string())->bundle());
}

TEST_F(AssetTest, AMalformedEntryIsLoggedWhenLoadedAndTheOthersStillLoad) {
    // The file has no format or version at all and still opens: only a header that says something
    // different is refused. The word tru is not valid JSON, but opening does not parse entries and
    // so does not notice.
    std::ofstream(dir / "mixed.ab") << R"({"assets": {"Bad": {"kind": "Text", "data": tru}, "Good": {"kind": "Text", "data": "ok"}}})";
    auto request = open((dir / "mixed.ab").string());
    ASSERT_TRUE(request->bundle());
    // Starts after the bundle is open, so the line it catches comes from loading the entry.
    engine::LogCapture capture;
    EXPECT_FALSE(request->bundle()->loadAsset<engine::TextAsset>("Bad"));
    EXPECT_TRUE(capture.contains("Bad is malformed"));
    ASSERT_TRUE(request->bundle()->loadAsset<engine::TextAsset>("Good"));
    EXPECT_EQ(request->bundle()->loadAsset<engine::TextAsset>("Good")->text(), "ok");
}

}  // namespace
