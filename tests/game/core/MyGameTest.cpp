/*
 * Checks how MyGame picks a language, looks up texts, rewrites event tokens and loads the data
 * asset. The language choice is driven through environment variables; the other tests work on
 * static state, MyGame::Language, MyGame::GameDB and the tables in Data. That state outlives a
 * single call, so a test sets the language or tables it depends on before it looks anything up. A
 * loaded asset passes through GameDB into Data, while the text tables stay in GameDB.
 */
#include <cstdlib>
#include <map>

#include <gtest/gtest.h>

#include "game/core/MyGame.h"
#include "game/core/panels/SetTextValue.h"
#include "tests/game/core/CoreFixtures.h"

using coretest::DataTablesTest;
using coretest::FullLogCapture;

namespace {

// Sets the locale variables for one test and puts the old values back.
class LocaleEnv {
public:
    // Clears all four variables before setting the case's own, so the locale of the machine
    // running the tests can't decide a result.
    explicit LocaleEnv(const std::map<std::string, std::string>& values) {
        for (const char* name : kNames) {
            const char* old = std::getenv(name);
            // Copied into a string before unsetenv, because the pointer from getenv need not stay
            // valid once the environment changes.
            if (old) saved_[name] = old;
            unsetenv(name);
        }
        for (const auto& [name, value] : values) setenv(name.c_str(), value.c_str(), 1);
    }
    ~LocaleEnv() {
        for (const char* name : kNames) {
            unsetenv(name);
            // A variable that was unset before stays unset; one that was set but empty was saved
            // as an empty string and is set to empty again.
            if (auto it = saved_.find(name); it != saved_.end()) setenv(name, it->second.c_str(), 1);
        }
    }

private:
    // A case may only use these names: any other variable would be neither cleared beforehand nor
    // restored afterwards.
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::map<std::string, std::string> saved_;
};

struct LanguageCase {
    std::string name;
    std::map<std::string, std::string> env;
    // When not empty, it beats the environment; it may be a language name or a locale code.
    std::string override_;
    std::string want;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LanguageCase.
void PrintTo(const LanguageCase& c, std::ostream* out) { *out << c.name; }

}  // namespace

class LanguagePickTest : public testing::TestWithParam<LanguageCase> {};

TEST_P(LanguagePickTest, ChineseSystemLanguagesGiveCH) {
    // Has to live until SystemLanguage has read the variables; its destructor restores them when
    // the test ends.
    LocaleEnv env(GetParam().env);
    EXPECT_EQ(MyGame::LanguageFor(MyGame::SystemLanguage(GetParam().override_)), GetParam().want);
}

// Any Chinese variant, written with an underscore, a hyphen or no region, gives CH; everything
// else, nothing set included, gives EN. The precedence cases make two variables disagree, so
// reading them in the wrong order flips the answer.
INSTANTIATE_TEST_SUITE_P(
    MyGame, LanguagePickTest,
    testing::Values(LanguageCase{"Simplified", {{"LANG", "zh_CN.UTF-8"}}, "", "CH"},
                    LanguageCase{"Traditional", {{"LANG", "zh_TW.UTF-8"}}, "", "CH"},
                    LanguageCase{"Unspecified", {{"LANG", "zh"}}, "", "CH"},
                    LanguageCase{"English", {{"LANG", "en_US.UTF-8"}}, "", "EN"},
                    LanguageCase{"Japanese", {{"LANG", "ja_JP.UTF-8"}}, "", "EN"},
                    LanguageCase{"NothingSet", {}, "", "EN"},
                    LanguageCase{"LanguageListFirstEntryWins", {{"LANGUAGE", "zh_HK:en"}, {"LANG", "en_US"}}, "", "CH"},
                    LanguageCase{"LcAllBeforeLang", {{"LC_ALL", "en_GB"}, {"LANG", "zh_CN"}}, "", "EN"},
                    LanguageCase{"LcMessagesBeforeLang", {{"LC_MESSAGES", "zh-Hans"}, {"LANG", "C"}}, "", "CH"},
                    LanguageCase{"OverrideName", {{"LANG", "en_US"}}, "ChineseTraditional", "CH"},
                    LanguageCase{"OverrideLocale", {{"LANG", "zh_CN"}}, "en", "EN"}),
    [](const auto& info) { return info.param.name; });

class TextTableTest : public DataTablesTest {
protected:
    void SetUp() override {
        DataTablesTest::SetUp();
        MyGame::GameDB.emplace();
        // The STR value is the zero-based index: COIN is 0, GEM is 1, and MONEY, 2, is the first
        // id past these two rows.
        MyGame::GameDB->strTableCN = {"金币", "钻石^宝石"};
        MyGame::GameDB->strTableEN = {"Coin", "Gem^Stone"};
    }
};

TEST_F(TextTableTest, LookupFollowsLanguageAndBounds) {
    MyGame::Language = "CH";
    EXPECT_EQ(MyGame::GetStrLanguage(STR::COIN), "金币");
    MyGame::Language = "EN";
    EXPECT_EQ(MyGame::GetStrLanguage(STR::COIN), "Coin");
    EXPECT_EQ(MyGame::GetStrLanguage(STR::GEM, "CH"), "Gem^Stone");  // the language argument is ignored
    EXPECT_EQ(MyGame::GetStrLanguage(STR::MONEY), "");                // id == table length
    EXPECT_EQ(MyGame::GetStrLanguage(static_cast<STR>(-1)), "");
    // An unknown language gives an empty text; there is no fall back to English.
    MyGame::Language = "FR";
    EXPECT_EQ(MyGame::GetStrLanguage(STR::COIN), "");
    MyGame::Language.clear();
    EXPECT_EQ(MyGame::GetStrLanguage(STR::COIN), "");
}

TEST_F(TextTableTest, LabelsBreakLinesAtCaretsAndPicturesFollowLanguage) {
    MyGame::Language = "EN";
    std::string label, missingBound, image = "old";
    SetTextValue screen;
    // Targets are raw pointers to the strings to fill, so those must outlive Apply; an entry with
    // a null target is passed over.
    screen.TextK_V = std::vector<SetTextValue::ID_Text>{{STR::GEM, &label}, {STR::COIN, nullptr}};
    screen.Iamge_Sprite = {{&image, "ch.png", "en.png"}, {nullptr, "x", "y"}};
    screen.Apply();
    EXPECT_EQ(label, "Gem\nStone");
    EXPECT_EQ(image, "en.png");

    MyGame::Language = "XX";
    image = "old";
    screen.Apply();
    EXPECT_EQ(image, "old");

    // Without a label list Apply leaves the pictures alone too: the language is CH, which has a
    // picture, yet the image stays as it was.
    screen.TextK_V.reset();
    MyGame::Language = "CH";
    label.clear();
    screen.Apply();
    EXPECT_EQ(label, "");
    EXPECT_EQ(image, "old");
}

// One event row for each outcome: the first keeps its token although its type has a platform row,
// the second takes the first of two matches, and the last two keep their old tokens with one error
// each, for a missing row and for an empty token.
TEST_F(DataTablesTest, TokenRewriteUsesFirstPlatformRowAndKeepsADTokensAndOrphans) {
    Data::GetEventDatas({{"AD_token", AdjustEventType::AD_PrizeAward, ""},
                         {"old1", AdjustEventType::TaskButton, ""},
                         {"old2", AdjustEventType::open, ""},
                         {"old3", AdjustEventType::payment, ""}});
    Data::GetAndroidEvntDatas({{"android_prize", AdjustEventType::AD_PrizeAward},
                               {"first", AdjustEventType::TaskButton},
                               {"second", AdjustEventType::TaskButton},
                               {"", AdjustEventType::payment}});
    FullLogCapture capture;
    MyGame::CutEventPlatform();
    const auto& rows = Data::GetEventDatas();
    EXPECT_EQ(rows[0].ToKen, "AD_token");
    EXPECT_EQ(rows[1].ToKen, "first");
    EXPECT_EQ(rows[2].ToKen, "old2");
    EXPECT_EQ(rows[3].ToKen, "old3");
    EXPECT_EQ(capture.log.errorCount(), 2);
    EXPECT_TRUE(capture.log.contains("open: no platform token row"));
    EXPECT_TRUE(capture.log.contains("payment: platform token is empty"));
    EXPECT_EQ(MyGame::ToKen(AdjustEventType::deeplink), "");
}

TEST_F(DataTablesTest, CreateLoadsTheAssetOrReportsWhyItCannot) {
    coretest::ScratchDir dir;
    std::string error;
    EXPECT_FALSE(MyGame::Create(dir.path() / "Data.json", "en", error));
    EXPECT_NE(error.find("missing"), std::string::npos);
    EXPECT_NE(error.find("Data.json"), std::string::npos);

    // Emptied so that the next check can't pass on the message of the previous failure.
    error.clear();
    EXPECT_FALSE(MyGame::CreateFromText("{\"gunData\":", "Data.json", "en", error));
    EXPECT_NE(error.find("malformed"), std::string::npos);
    EXPECT_EQ(Data::SetGunData().size(), 20u);  // a failed load changes nothing

    // The only success here: one gun row replaces the twenty, and the locale argument sets the
    // language.
    ASSERT_TRUE(MyGame::CreateFromText(R"({"gunData":[{"ID":1}],"strTableCN":["中"],"strTableEN":["E"]})", "Data.json",
                                       "zh_CN", error))
        << error;
    EXPECT_EQ(Data::SetGunData().size(), 1u);
    EXPECT_EQ(MyGame::Language, "CH");
    EXPECT_EQ(MyGame::GetStrLanguage(STR::COIN), "中");
    EXPECT_TRUE(MyGame::GameDB->gunData.empty());  // the tables moved to Data
}

TEST_F(DataTablesTest, ShippedDataAssetLoadsCleanlyWithTheRowsStartUpNeeds) {
    const auto path = MyGame::DataAssetPath(std::filesystem::path(VORTANE_CONTENT_DIR) / "Resources");
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "no data asset in this tree";
    engine::LogCapture log;
    std::string error;
    ASSERT_TRUE(MyGame::Create(path, "en", error)) << error;
    EXPECT_EQ(log.lines.size(), 0u) << (log.lines.empty() ? "" : log.lines.front().text);
    EXPECT_EQ(MyGame::GameDB->strTableCN.size(), 200u);
    EXPECT_EQ(MyGame::GameDB->strTableEN.size(), 200u);
    // Twenty ids found in a table of twenty rows leaves no room for a duplicate or a stray id.
    for (int id = 1; id <= 20; ++id) EXPECT_TRUE(Data::GetGunData(id)) << "gun " << id;
    EXPECT_EQ(Data::SetGunData().size(), 20u);
}
