#pragma once
// StringEncryption: the save codec's cipher. DES in CBC mode with PKCS7 padding over UTF-8 text,
// carried as Base64 (standard alphabet, "=" padding). Padding is checked strictly when
// deciphering, so a text that is not our ciphertext (a plain JSON save, a wrong key) is told
// apart instead of turning into garbage.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class StringEncryption {
public:
    using Iv = std::array<std::uint8_t, 8>;

    // Base64 of the ciphertext of `encryptString` under the first 8 characters of `encryptKey`;
    // `encryptString` unchanged when that fails (a key shorter than 8 single-byte characters).
    static std::string EncryptDES(const std::string& encryptString, const std::string& encryptKey, const Iv& iv);
    // The text deciphered from Base64 under the whole of `decryptKey` (which must be 8 bytes);
    // when that fails (not Base64, a length that is not whole blocks, bad padding, bad key) logs
    // "catch" and returns `decryptString` unchanged, so the caller can read it as plain text.
    static std::string DecryptDES(const std::string& decryptString, const std::string& decryptKey, const Iv& iv);

    // The same two steps with failure reported as nothing and no log line.
    static std::optional<std::string> TryEncryptDES(std::string_view encryptString, std::string_view encryptKey,
                                                    const Iv& iv);
    static std::optional<std::string> TryDecryptDES(std::string_view decryptString, std::string_view decryptKey,
                                                    const Iv& iv);

    // Raw DES-CBC with PKCS7 padding over bytes; `key` must be 8 bytes (nothing otherwise, or for
    // a weak key). Decipher refuses a length that is not a positive number of blocks and any
    // padding other than n bytes of value n, 1 <= n <= 8.
    static std::optional<std::string> EncryptCbc(std::string_view plain, std::string_view key, const Iv& iv);
    static std::optional<std::string> DecryptCbc(std::string_view cipher, std::string_view key, const Iv& iv);

    static std::string ToBase64(std::string_view bytes);
    // Nothing for text outside the standard alphabet or with broken padding.
    static std::optional<std::string> FromBase64(std::string_view text);
};
