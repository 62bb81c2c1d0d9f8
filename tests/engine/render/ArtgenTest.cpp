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
    if (at == std::string::npos || at + 8 > bytes.size()) return -1;
    std::uint32_t size = 0;
    std::memcpy(&size, bytes.data() + at + 4, 4);
    return size / 2.0 / 22050.0;
}

class ArtgenTest : public testing::Test {
protected:
    void SetUp() override {
        if (std::system("command -v python3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 missing";
        out = fs::path(vortane::test::scratchDir()) / "artgen";
        fs::remove_all(out);
    }
    std::string generate(const fs::path& sprites, const fs::path& sounds) {
        return run("python3 '" VORTANE_SOURCE_DIR "/tools/artgen/artgen.py' --sprites '" + sprites.string() +
                   "' --sounds '" + sounds.string() + "' --out '" + out.string() + "'");
    }
    fs::path out;
};

TEST_F(ArtgenTest, MakesIconsAndClipsOfTheListedLengthsAndSkipsBadLines) {
    const fs::path dir = out.parent_path();
    {
        std::ofstream sprites(dir / "sprites.txt");
        sprites << "# comment\nred_box shape=square color=#FF0000 label=AB size=32\nplain_name\nbad shape=blob\n";
        std::ofstream sounds(dir / "sounds.txt");
        sounds << "bang gunshot 0.25\nding coin 0.6 # chime\nwhat kazoo 1.0\nshort click\n";
    }
    const std::string first = generate(dir / "sprites.txt", dir / "sounds.txt");
    EXPECT_NE(first.find("unknown shape 'blob'"), std::string::npos) << first;
    EXPECT_NE(first.find("unknown kind 'kazoo'"), std::string::npos) << first;
    EXPECT_NE(first.find("expected: name kind seconds"), std::string::npos) << first;

    auto icon = engine::imagefile::load((out / "sprites/red_box.png").string());
    ASSERT_TRUE(icon) << first;
    EXPECT_EQ(icon->width, 32);
    EXPECT_EQ(icon->at(4, 4), (engine::RgbaPixel{255, 0, 0, 255}));
    EXPECT_EQ(icon->at(0, 0).a, 0) << "outside the shape is transparent";
    EXPECT_TRUE(fs::exists(out / "sprites/plain_name.png"));
    EXPECT_FALSE(fs::exists(out / "sprites/bad.png"));

    EXPECT_NEAR(wavSeconds(out / "sounds/bang.wav"), 0.25, 1.0 / 22050);
    EXPECT_NEAR(wavSeconds(out / "sounds/ding.wav"), 0.6, 1.0 / 22050);
    EXPECT_FALSE(fs::exists(out / "sounds/what.wav"));

    // Same lists, same bytes: nothing is rewritten, so builds depending on the files stay put.
    const std::string second = generate(dir / "sprites.txt", dir / "sounds.txt");
    EXPECT_NE(second.find("0 file(s) written"), std::string::npos) << second;
}

}  // namespace
