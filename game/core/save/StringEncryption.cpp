/*
 * Turns text into Base64 of its DES-CBC ciphertext and back. The Try functions chain the cipher
 * step with the Base64 step and pass any failure up as an empty optional; EncryptDES and
 * DecryptDES turn that failure into the unchanged input. Each cipher call builds its own key
 * schedule and chaining block, so no state passes between calls, and both directions need the same
 * key and IV.
 */
#include "game/core/save/StringEncryption.h"

#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>

#include "engine/core/Log.h"

namespace {

constexpr std::size_t kBlock = DES_BLOCK_SIZE;

bool setKey(des_ctx& context, std::string_view key) {
    // Nettle reads a full 8 bytes through the pointer whatever the view's length, so a shorter key
    // must be refused first.
    if (key.size() != DES_KEY_SIZE) return false;
    // Nettle reports weak keys with 0; the schedule is still built, but a weak key is no cipher.
    return des_set_key(&context, reinterpret_cast<const std::uint8_t*>(key.data())) == 1;
}

const std::uint8_t* bytesOf(std::string_view text) { return reinterpret_cast<const std::uint8_t*>(text.data()); }
std::uint8_t* bytesOf(std::string& text) { return reinterpret_cast<std::uint8_t*>(text.data()); }

}  // namespace

std::optional<std::string> StringEncryption::EncryptCbc(std::string_view plain, std::string_view key, const Iv& iv) {
    des_ctx context;
    if (!setKey(context, key)) return std::nullopt;
    const std::size_t pad = kBlock - plain.size() % kBlock;  // 1..8: a whole block when aligned
    std::string buffer(plain);
    // Each added byte holds the count: 5 bytes of text get three bytes of value 3, and 16 bytes
    // get eight of value 8, making 24.
    buffer.append(pad, static_cast<char>(pad));
    std::string out(buffer.size(), '\0');
    // Nettle overwrites the IV buffer as it chains the blocks, so it works on a copy. DecryptCbc
    // does the same.
    Iv chain = iv;
    cbc_encrypt(&context, reinterpret_cast<nettle_cipher_func*>(des_encrypt), kBlock, chain.data(), buffer.size(),
                bytesOf(out), bytesOf(buffer));
    return out;
}

std::optional<std::string> StringEncryption::DecryptCbc(std::string_view cipher, std::string_view key, const Iv& iv) {
    // Padding makes even empty text one block long, so empty input can't be ciphertext; out.back()
    // below also needs at least one byte.
    if (cipher.empty() || cipher.size() % kBlock != 0) return std::nullopt;
    des_ctx context;
    if (!setKey(context, key)) return std::nullopt;
    std::string out(cipher.size(), '\0');
    Iv chain = iv;
    cbc_decrypt(&context, reinterpret_cast<nettle_cipher_func*>(des_decrypt), kBlock, chain.data(), cipher.size(),
                bytesOf(out), bytesOf(cipher));
    const auto pad = static_cast<std::uint8_t>(out.back());
    // Checked before the subtraction below, which then can't go below zero because out holds at
    // least 8 bytes.
    if (pad < 1 || pad > kBlock) return std::nullopt;
    for (std::size_t i = out.size() - pad; i < out.size(); ++i)
        if (static_cast<std::uint8_t>(out[i]) != pad) return std::nullopt;
    out.erase(out.end() - pad, out.end());
    return out;
}

std::string StringEncryption::ToBase64(std::string_view bytes) {
    // The length includes the "=" padding but no terminator: 8 bytes become 12 characters.
    std::string out(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(out.data(), bytes.size(), bytesOf(bytes));
    return out;
}

std::optional<std::string> StringEncryption::FromBase64(std::string_view text) {
    // Nettle skips blanks and line breaks; the save is one line, so anything of the kind means
    // the text is not ours.
    if (text.size() % 4 != 0) return std::nullopt;
    for (char c : text)
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') return std::nullopt;
    base64_decode_ctx context;
    base64_decode_init(&context);
    // An upper bound: 12 characters reserve 9 bytes, but with one "=" only 8 are decoded, and the
    // resize below trims the rest.
    std::string out(BASE64_DECODE_LENGTH(text.size()), '\0');
    std::size_t length = out.size();
    if (!base64_decode_update(&context, &length, bytesOf(out), text.size(), text.data())) return std::nullopt;
    // Fails when the text stops in the middle of a group or its padding is incomplete.
    if (!base64_decode_final(&context)) return std::nullopt;
    out.resize(length);
    return out;
}

std::optional<std::string> StringEncryption::TryEncryptDES(std::string_view encryptString, std::string_view encryptKey,
                                                           const Iv& iv) {
    if (encryptKey.size() < DES_KEY_SIZE) return std::nullopt;
    // A 10-byte key is cut to its first 8 here, but TryDecryptDES passes its key on whole and
    // setKey refuses it, so callers must cut it themselves before deciphering.
    std::optional<std::string> cipher = EncryptCbc(encryptString, encryptKey.substr(0, DES_KEY_SIZE), iv);
    if (!cipher) return std::nullopt;
    return ToBase64(*cipher);
}

std::optional<std::string> StringEncryption::TryDecryptDES(std::string_view decryptString, std::string_view decryptKey,
                                                           const Iv& iv) {
    std::optional<std::string> cipher = FromBase64(decryptString);
    if (!cipher) return std::nullopt;
    return DecryptCbc(*cipher, decryptKey, iv);
}

std::string StringEncryption::EncryptDES(const std::string& encryptString, const std::string& encryptKey,
                                         const Iv& iv) {
    std::optional<std::string> out = TryEncryptDES(encryptString, encryptKey, iv);
    return out ? *out : encryptString;
}

std::string StringEncryption::DecryptDES(const std::string& decryptString, const std::string& decryptKey,
                                         const Iv& iv) {
    // Empty text passes the Base64 step but is refused by DecryptCbc, so it comes back empty, with
    // the log line.
    std::optional<std::string> out = TryDecryptDES(decryptString, decryptKey, iv);
    if (out) return *out;
    engine::log::info("catch");
    return decryptString;
}
