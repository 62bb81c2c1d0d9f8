// The window's stored size and fullscreen state: what a run reads back from the preferences the
// last one wrote, what a broken file falls back to, and which keys toggle fullscreen.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/platform/WindowPreferences.h"
#include "tests/engine/core/TempFolder.h"

namespace {

namespace prefs = engine::windowprefs;
using engine::Preferences;
using engine::WindowState;

// The fixture keeps the preferences file in a folder of its own, so nothing is stored there when a
// test starts and load has only the defaults to give.
class WindowPreferencesTest : public testing::Test {
protected:
    vortane::test::TempFolder folder_;
    // This must stay declared after folder_, because members are initialised in declaration order
    // and the path is built from the folder.
    std::filesystem::path file_ = folder_ / "prefs.json";
    const WindowState defaults_{1280, 720, false};
};

TEST_F(WindowPreferencesTest, ASizeAndFullscreenStoredInOneRunOpenTheNext) {
    {
        Preferences p(file_);
        const WindowState first = prefs::load(p, defaults_);
        EXPECT_EQ(first.width, 1280);
        EXPECT_EQ(first.height, 720);
        EXPECT_FALSE(first.fullscreen);
        EXPECT_TRUE(prefs::storeSize(p, 1600, 900));
        prefs::storeFullscreen(p, true);
    }
    // The first Preferences has gone out of scope by now, so the size and the flag can reach this
    // object only through the file.
    const Preferences reopened(file_);
    const WindowState next = prefs::load(reopened, defaults_);
    EXPECT_EQ(next.width, 1600);
    EXPECT_EQ(next.height, 900);
    EXPECT_TRUE(next.fullscreen);
}

TEST_F(WindowPreferencesTest, AnUnusableStoredSizeOpensAtTheDefaultWithALine) {
    struct Case {
        int width, height;
    };
    // One bad dimension rejects the pair: 1280x100000 has a usable width, yet the height comes
    // back as 720 and not 100000. 100x50 shows that positive numbers can still be too small.
    for (const Case c : {Case{0, 720}, Case{-5, -5}, Case{100, 50}, Case{1280, 100000}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Preferences p(file_);
        p.setInt(prefs::kWidthKey, c.width);
        p.setInt(prefs::kHeightKey, c.height);
        // Capturing starts after the two setInt calls, so the single line counted below comes from
        // load.
        engine::LogCapture log;
        const WindowState state = prefs::load(p, defaults_);
        EXPECT_EQ(state.width, 1280);
        EXPECT_EQ(state.height, 720);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].text.find(prefs::kWidthKey), std::string::npos);
        EXPECT_FALSE(prefs::storeSize(p, c.width, c.height)) << "nor is it stored";
    }
    // A size stored as text is not a size either.
    Preferences p(file_);
    p.setString(prefs::kWidthKey, "wide");
    p.setInt(prefs::kHeightKey, 800);
    engine::LogCapture log;
    EXPECT_EQ(prefs::load(p, defaults_).width, 1280);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(WindowPreferences, F11AndAltEnterToggleFullscreen) {
    struct Case {
        const char* key;
        bool alt, toggles;
    };
    // F11 toggles with or without Alt, while Return and Enter need it. Alt with Escape shows that
    // the modifier alone is not enough.
    const Case cases[] = {
        {"F11", false, true}, {"F11", true, true},      {"Return", true, true}, {"Enter", true, true},
        {"Return", false, false}, {"Enter", false, false}, {"F10", false, false}, {"Escape", true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(prefs::isFullscreenToggle(c.key, c.alt), c.toggles) << c.key << (c.alt ? " with Alt" : "");
}

}  // namespace
