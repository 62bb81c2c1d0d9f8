/*
 * Tests the save text's path from the inside out: DES in CBC mode with padding, then strict
 * Base64, then the text codec that joins them, and last the key and vector read from settings. The
 * lower layers report bad input with an empty optional, while the text codec hands its input back
 * unchanged when it can't convert it. Fixed known answers stand beside the round trips, since a
 * cipher that is wrong the same way in both directions would still round-trip.
 */
#include <gtest/gtest.h>

#include "engine/core/Settings.h"
#include "game/core/save/SaveCipher.h"
#include "game/core/save/StringEncryption.h"
#include "tests/game/core/CoreFixtures.h"

namespace {

// Reads two digits at a time; a single digit left at the end is dropped, and std::stoi throws if a
// pair doesn't start with a hex digit.
std::string fromHex(std::string_view hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

std::string toHex(std::string_view bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    // The bytes must be unsigned here: as a signed char, 0xFB would be negative and its shift
    // would give an index before the digits, where unsigned it gives 15.
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

const StringEncryption::Iv kZeroIv{};
const StringEncryption::Iv kIv{0x12, 0x34, 0x56, 0x78, 0x90, 0xAB, 0xCD, 0xEF};

}  // namespace

// The three fields are hex text of 16 digits, that is 8 bytes or one DES block each.
struct DesVector {
    const char* key;
    const char* plain;
    const char* cipher;
};

TEST(StringEncryption, DesMatchesKnownVectors) {
    // With a zero vector the first CBC block is the plain DES block cipher.
    for (const DesVector& v : {DesVector{"133457799BBCDFF1", "0123456789ABCDEF", "85E813540F0AB405"},
                               DesVector{"0123456789ABCDEF", "4E6F772069732074", "3FA40E8A984D4815"},
                               DesVector{"0E329232EA6D0D73", "8787878787878787", "0000000000000000"}}) {
        std::optional<std::string> out = StringEncryption::EncryptCbc(fromHex(v.plain), fromHex(v.key), kZeroIv);
        ASSERT_TRUE(out);
        ASSERT_EQ(out->size(), 16u);  // a whole block of padding follows aligned text
        EXPECT_EQ(toHex(out->substr(0, 8)), v.cipher) << v.key;
    }
}

TEST(StringEncryption, CbcRoundTripsEveryLengthAndPadsPkcs7) {
    const std::string key = "31415926";
    for (std::size_t length = 0; length <= 17; ++length) {
        const std::string plain(length, 'x');
        std::optional<std::string> cipher = StringEncryption::EncryptCbc(plain, key, kIv);
        ASSERT_TRUE(cipher);
        // Padding adds 1 to 8 bytes, so 7 bytes of text give 8 of ciphertext, and 8 bytes give (8
        // / 8 + 1) * 8 = 16.
        EXPECT_EQ(cipher->size(), (length / 8 + 1) * 8);
        EXPECT_EQ(StringEncryption::DecryptCbc(*cipher, key, kIv), plain) << length;
    }
}

TEST(StringEncryption, DecipherRefusesBadPaddingLengthAndKeys) {
    const std::string key = "31415926";
    // Build ciphertexts whose deciphered last block ends in chosen bytes.
    auto withLastBlock = [&](std::string lastBlock) {
        std::optional<std::string> c = StringEncryption::EncryptCbc(lastBlock, key, kIv);
        return c->substr(0, 8);  // the block holding exactly `lastBlock`
    };
    // The last byte gives the padding length and must lie in 1 to 8, so 0 here and 9 below are
    // refused.
    EXPECT_FALSE(StringEncryption::DecryptCbc(withLastBlock(std::string(7, 'a') + '\x00'), key, kIv));
    EXPECT_FALSE(StringEncryption::DecryptCbc(withLastBlock(std::string(7, 'a') + '\x09'), key, kIv));
    // The last byte asks for three bytes of 3 but the first of them is 2. The next line has all
    // three and loses just those.
    EXPECT_FALSE(StringEncryption::DecryptCbc(withLastBlock("aaaaa\x02\x03\x03"), key, kIv));
    EXPECT_EQ(StringEncryption::DecryptCbc(withLastBlock("aaaaa\x03\x03\x03"), key, kIv), "aaaaa");

    std::optional<std::string> good = StringEncryption::EncryptCbc("hello", key, kIv);
    // Ciphertext has to be a whole number of blocks and at least one, so 7 bytes and empty input
    // both fail.
    EXPECT_FALSE(StringEncryption::DecryptCbc(good->substr(0, 7), key, kIv));
    EXPECT_FALSE(StringEncryption::DecryptCbc("", key, kIv));
    EXPECT_FALSE(StringEncryption::DecryptCbc(*good, "1234567", kIv));
    EXPECT_FALSE(StringEncryption::EncryptCbc("x", "123456789", kIv));
    EXPECT_FALSE(StringEncryption::EncryptCbc("x", fromHex("0101010101010101"), kIv));  // weak key
}

TEST(StringEncryption, Base64StandardAlphabetStrict) {
    EXPECT_EQ(StringEncryption::ToBase64("foobar"), "Zm9vYmFy");
    EXPECT_EQ(StringEncryption::ToBase64("fo"), "Zm8=");
    // The bits 11111011 11111111 split into 62, 63 and 60, which are the signs +, / and 8, so both
    // signs outside letters and digits are covered.
    EXPECT_EQ(StringEncryption::ToBase64(std::string("\xfb\xff", 2)), "+/8=");
    EXPECT_EQ(StringEncryption::FromBase64("Zm8="), "fo");
    // In turn: missing padding, a space inside, a line break at the end, JSON text, the URL-safe
    // signs, too much padding, and more data after the padding.
    for (const char* bad : {"Zm8", "Zm 8=", "Zm8=\n", "{\"a\":", "Zm-_", "Z===", "Zm8=Zm8="})
        EXPECT_FALSE(StringEncryption::FromBase64(bad)) << bad;
}

TEST(StringEncryption, TextCodecRoundTripsAndPassesForeignTextThrough) {
    const std::string json = R"({"name":"玩家","wave":3})";
    const std::string cipher = StringEncryption::EncryptDES(json, "31415926", kIv);
    EXPECT_NE(cipher, json);
    EXPECT_EQ(cipher.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    EXPECT_EQ(StringEncryption::DecryptDES(cipher, "31415926", kIv), json);

    coretest::FullLogCapture capture;
    // Plain JSON isn't Base64, so it comes back as it was, with one log line containing "catch".
    EXPECT_EQ(StringEncryption::DecryptDES(json, "31415926", kIv), json);
    EXPECT_EQ(capture.log.count("catch"), 1);
    // A wrong key may give any result but the original text, so only the difference is checked.
    EXPECT_NE(StringEncryption::DecryptDES(cipher, "27182818", kIv), json);
    EXPECT_EQ(StringEncryption::EncryptDES(json, "1234", kIv), json);  // a short key can't encipher
}

TEST(SaveCipher, ReadsKeyAndVectorFromSettingsWithoutEchoingThem) {
    engine::Settings settings(engine::Json::parse(R"({"save":{"cipher_key":"31415926","cipher_iv":"1234567890abcdef"}})"));
    std::string error;
    std::optional<SaveCipher> cipher = SaveCipher::FromSettings(settings, error);
    ASSERT_TRUE(cipher) << error;
    EXPECT_EQ(cipher->key, "31415926");
    EXPECT_EQ(cipher->iv, kIv);

    // Each entry breaks one thing: a letter in the key, a ninth key digit, a vector digit that
    // isn't hex, and no vector at all.
    for (const char* bad : {R"({"save":{"cipher_key":"3141592x","cipher_iv":"1234567890abcdef"}})",
                            R"({"save":{"cipher_key":"314159265","cipher_iv":"1234567890abcdef"}})",
                            R"({"save":{"cipher_key":"31415926","cipher_iv":"1234567890abcdeg"}})",
                            R"({"save":{"cipher_key":"31415926"}})"}) {
        engine::Settings broken(engine::Json::parse(bad));
        error.clear();
        EXPECT_FALSE(SaveCipher::FromSettings(broken, error)) << bad;
        EXPECT_NE(error.find("save.cipher_"), std::string::npos);
        // The message has to name the setting without showing its value. Searching for just the
        // leading digits also catches a value that is echoed in part.
        EXPECT_EQ(error.find("3141592"), std::string::npos);
        EXPECT_EQ(error.find("1234567890"), std::string::npos);
    }
}

TEST(SaveCipher, ContentSettingsHoldAUsableCipher) {
    engine::Settings settings;
    std::string error;
    ASSERT_TRUE(settings.mergeFile(std::filesystem::path(VORTANE_CONTENT_DIR) / "settings.json", error)) << error;
    EXPECT_TRUE(SaveCipher::FromSettings(settings, error)) << error;
}
