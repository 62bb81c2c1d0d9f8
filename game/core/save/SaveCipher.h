#pragma once
// SaveCipher: the key and initialisation vector of the save codec, read from the settings
// save.cipher_key (8 decimal digits) and save.cipher_iv (16 hexadecimal digits, the 8 bytes).
// A save written with one pair is readable only with the same pair, so both stay fixed for the
// life of the game. Neither value is ever written to the log.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Settings;
}

struct SaveCipher {
    std::string key;                   // 8 decimal digits
    std::array<std::uint8_t, 8> iv{};  // fixed initialisation vector

    // Nothing (and `error`, naming the setting but not its value) when a setting is missing or
    // not of its form.
    static std::optional<SaveCipher> FromSettings(const engine::Settings& settings, std::string& error);
    // The 8 bytes of 16 hexadecimal digits (either case); nothing for any other text.
    static std::optional<std::array<std::uint8_t, 8>> ParseIv(std::string_view hex);
    static bool IsValidKey(std::string_view key);
};
