/*
 * Runs the artgen.py script as a child process and checks the sounds and pictures it writes, along
 * with its messages. The fixture clears the output folder before each test, so the first run
 * starts from nothing and a second run with the same arguments must report no files written. Clip
 * lengths come from the WAV bytes, and pictures are loaded and sampled at chosen pixels.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/ImageFile.h"
#include "tests/engine/render/GalleryRun.h"

namespace {

namespace fs = std::filesystem;

// Returns what the command prints, with stderr merged in so that error messages can be searched
// too. The exit status is dropped, and a pipe that fails to open gives an empty string.
std::string run(const std::string& command) {
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    pclose(pipe);
    return output;
}

// Data bytes / (2 bytes per sample * 22050 samples per second), read from the WAV header.
double wavSeconds(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto at = bytes.find("data");
    // The tag and the size after it take 4 bytes each. The -1 for a missing or cut-off header
    // matches no expected length, so the caller's check fails.
    if (at == std::string::npos || at + 8 > bytes.size()) return -1;
    std::uint32_t size = 0;
    std::memcpy(&size, bytes.data() + at + 4, 4);
    return size / 2.0 / 22050.0;
}

class ArtgenTest : public testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running.
        if (std::system("command -v python3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 missing";
        out = fs::path(vortane::test::scratchDir()) / "artgen";
        // Files left by an earlier run could otherwise stand in for ones this run failed to write.
        fs::remove_all(out);
    }
    static std::string artgen(const std::string& arguments) {
        return run("python3 '" VORTANE_SOURCE_DIR "/tools/artgen/artgen.py' " + arguments);
    }
    fs::path out;
};

TEST_F(ArtgenTest, MakesClipsOfTheListedLengthsAndSkipsBadLines) {
    const fs::path dir = out.parent_path();
    // The temporary stream closes at the end of this statement, so the list is on disk before the
    // script reads it. The last two lines are bad: one has an unknown kind, the other lacks its
    // seconds.
    std::ofstream(dir / "sounds.txt") << "bang gunshot 0.25\nding coin 0.6 # chime\nwhat kazoo 1.0\nshort click\n";
    const std::string arguments = "--sounds '" + (dir / "sounds.txt").string() + "' --out '" + out.string() + "'";
    const std::string first = artgen(arguments);
    EXPECT_NE(first.find("unknown kind 'kazoo'"), std::string::npos) << first;
    EXPECT_NE(first.find("expected: name kind seconds"), std::string::npos) << first;
    // The tolerance is one sample: 0.25 s is 5512.5 samples, which no file can hold exactly.
    EXPECT_NEAR(wavSeconds(out / "sounds/bang.wav"), 0.25, 1.0 / 22050);
    EXPECT_NEAR(wavSeconds(out / "sounds/ding.wav"), 0.6, 1.0 / 22050);
    EXPECT_FALSE(fs::exists(out / "sounds/what.wav"));

    // Same list, same bytes: nothing is rewritten, so builds depending on the files stay put.
    const std::string second = artgen(arguments);
    EXPECT_NE(second.find("0 file(s) written"), std::string::npos) << second;
}

// The gallery's sample pictures, drawn from their SVG sources, have the colours and shapes the
// gallery's screenshot tests look for, and drawing them again rewrites nothing.
TEST_F(ArtgenTest, DrawsTheGallerySamplesAndRedrawsThemIdentically) {
    if (std::system("command -v rsvg-convert >/dev/null 2>&1") != 0) GTEST_SKIP() << "rsvg-convert missing";
    const std::string first = artgen("--samples '" + out.string() + "'");
    auto swatch = engine::imagefile::load((out / "sprites/gallery_swatch.png").string());
    // Stops the test here, since the lines below dereference the picture.
    ASSERT_TRUE(swatch) << first;
    EXPECT_EQ(swatch->width, 128);
    EXPECT_EQ(swatch->at(20, 20), (engine::RgbaPixel{0xE5, 0x3B, 0x3B, 255})) << "the red square";
    EXPECT_EQ(swatch->at(2, 2).a, 0) << "a clear margin round it";
    auto frame = engine::imagefile::load((out / "sprites/gallery_frame.png").string());
    ASSERT_TRUE(frame) << first;
    EXPECT_EQ(frame->at(7, 32), (engine::RgbaPixel{0x21, 0x96, 0xF3, 255})) << "the ring, 3 to 12 px in";
    EXPECT_EQ(frame->at(20, 32).a, 0) << "an empty middle";
    EXPECT_TRUE(fs::exists(out / "sprites/icon_coin.png"));
    EXPECT_TRUE(fs::exists(out / "sounds/gun_pistol.wav"));

    const std::string second = artgen("--samples '" + out.string() + "'");
    EXPECT_NE(second.find("0 file(s) written"), std::string::npos) << second;
}

}  // namespace
