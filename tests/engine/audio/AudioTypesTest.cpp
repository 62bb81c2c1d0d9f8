/*
 * Writes two small WAV files into a scratch folder, registers the audio types with an asset
 * database on that folder, and loads clips by path without the extension. The same registration
 * also lets a clip be built from JSON that gives just a length.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/asset/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Log.h"

namespace {

TEST(AudioTypesTest, ClipsLoadFromWavFilesAndBundleEntries) {
    const auto dir = std::filesystem::path(VORTANE_BINARY_DIR) / "audio-types-test";
    std::filesystem::create_directories(dir / "Audio");
    {
        // 8-bit mono at 100 Hz, 50 frames: half a second.
        std::string wav = std::string("RIFF") + std::string("\x56\0\0\0", 4) + "WAVEfmt " + std::string("\x10\0\0\0", 4) +
                          std::string("\x01\0\x01\0\x64\0\0\0\x64\0\0\0\x01\0\x08\0", 16) + "data" +
                          std::string("\x32\0\0\0", 4) + std::string(50, '\x80');
        std::ofstream(dir / "Audio/Clik.wav", std::ios::binary) << wav;
        // Twelve bytes with the RIFF and WAVE marks but no chunks, so there is neither a format
        // nor data to read.
        std::ofstream(dir / "Audio/Broken.wav", std::ios::binary) << "RIFF....WAVE";
    }
    engine::AssetDatabase db(dir);
    engine::registerAudioTypes(db);

    auto clik = db.load<engine::AudioClip>("Audio/Clik");
    ASSERT_NE(clik, nullptr);
    EXPECT_DOUBLE_EQ(clik->lengthSeconds(), 0.5);
    EXPECT_EQ(clik->sourcePath(), (dir / "Audio/Clik.wav").string());

    // Capturing starts before the broken load, whose message must name the asset.
    engine::LogCapture log;
    EXPECT_EQ(db.load<engine::AudioClip>("Audio/Broken"), nullptr);
    EXPECT_TRUE(log.contains("Broken"));

    auto silent = std::dynamic_pointer_cast<engine::AudioClip>(db.fromJson("AudioClip", engine::Json{{"length", 1.5}}, "Run"));
    ASSERT_NE(silent, nullptr);
    EXPECT_NEAR(silent->lengthSeconds(), 1.5, 1e-4);
}

}  // namespace
