/*
 * Loads the save codec's key and initialisation vector from the settings and checks their form
 * before handing them out. FromSettings stops at the first bad one, key first, so `error` names a
 * single setting.
 */
#include "game/core/save/SaveCipher.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Settings.h"

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool SaveCipher::IsValidKey(std::string_view key) {
    // The character is taken as unsigned because std::isdigit is undefined for negative values.
    return key.size() == 8 && std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isdigit(c); });
}

std::optional<std::array<std::uint8_t, 8>> SaveCipher::ParseIv(std::string_view hex) {
    if (hex.size() != 16) return std::nullopt;
    std::array<std::uint8_t, 8> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Two digits make one byte, high digit first: "1f" gives 1 * 16 + 15 = 31. hexValue's -1
        // rejects the whole text.
        const int high = hexValue(hex[2 * i]);
        const int low = hexValue(hex[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return bytes;
}

std::optional<SaveCipher> SaveCipher::FromSettings(const engine::Settings& settings, std::string& error) {
    SaveCipher cipher;
    cipher.key = settings.getString("save.cipher_key");
    if (!IsValidKey(cipher.key)) {
        error = "setting save.cipher_key must be 8 decimal digits";
        return std::nullopt;
    }
    std::optional<std::array<std::uint8_t, 8>> iv = ParseIv(settings.getString("save.cipher_iv"));
    if (!iv) {
        error = "setting save.cipher_iv must be 16 hexadecimal digits";
        return std::nullopt;
    }
    cipher.iv = *iv;
    return cipher;
}
