/*
 * Builds Sprite assets from PNG or JSON bytes for the asset database. File bytes are tried as a
 * PNG header first and as JSON second, while bundle entries arrive as parsed JSON; both JSON
 * routes end in spriteFromJson. Textures get a name and, where known, a size taken from the
 * header, with no pixels decoded. Bad optional values fall back to defaults, so a load returns
 * null just when the bytes have no usable PNG header and do not parse as JSON.
 */
#include "engine/ui/SpriteAssets.h"

#include <cstdint>
#include <fstream>

#include "engine/asset/AssetDatabase.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/ui/Sprite.h"

namespace engine {
namespace {

// Width and height from a PNG's header chunk; false when the bytes are not a PNG.
bool pngSize(const std::string& bytes, int& width, int& height) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The 24 bytes hold the signature, the first chunk's length and type (at 8 and 12), then width
    // and height at 16 and 20, so the reads below stay in bounds.
    if (bytes.size() < 24 || bytes.compare(0, 8, reinterpret_cast<const char*>(kSignature), 8) != 0 ||
        bytes.compare(12, 4, "IHDR") != 0)
        return false;
    // PNG integers are big-endian, so each byte shifts the earlier ones up: 00 00 01 2C gives 1 *
    // 256 + 44 = 300. The unsigned cast stops bytes from 0x80 up being sign-extended.
    auto u32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    const std::uint32_t w = u32(16), h = u32(20);
    // Sides from 1 to 32768 pass, which also keeps the casts to int in range. The outputs are
    // written after this test, so a failed call leaves the caller's values alone.
    if (w == 0 || h == 0 || w > 1u << 15 || h > 1u << 15) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// Reads just the header bytes; a missing file or one shorter than 24 bytes returns false with
// width and height untouched.
bool pngFileSize(const std::filesystem::path& file, int& width, int& height) {
    std::ifstream in(file, std::ios::binary);
    std::string header(24, '\0');
    if (!in.read(header.data(), static_cast<std::streamsize>(header.size()))) return false;
    return pngSize(header, width, height);
}

std::shared_ptr<Texture> textureAsset(const std::string& name, int width, int height) {
    auto texture = std::make_shared<Texture>();
    texture->setName(name);
    texture->setSize(width, height);
    return texture;
}

// Checks the count and every element before the first write, so false means `out` is unchanged. A
// missing key is silent, as the keys are optional; a wrong shape is logged.
bool readFloats(const Json& json, const char* key, float* out, std::size_t n, const std::string& sprite) {
    auto it = json.find(key);
    if (it == json.end()) return false;
    bool ok = it->is_array() && it->size() == n;
    for (std::size_t i = 0; ok && i < n; ++i) ok = (*it)[i].is_number();
    if (!ok) {
        log::warning(log::concat("sprite \"", sprite, "\": \"", key, "\" must be ", n, " numbers; ignored"));
        return false;
    }
    for (std::size_t i = 0; i < n; ++i) out[i] = (*it)[i].get<float>();
    return true;
}

std::shared_ptr<Asset> spriteFromJson(const Json& json, const std::string& name, AssetDatabase& db) {
    auto sprite = std::make_shared<Sprite>();
    sprite->setName(name);
    if (!json.is_object()) {
        log::warning(log::concat("sprite \"", name, "\" is not a JSON object; it draws as a plain rectangle"));
        sprite->setTextureName(name);
        return sprite;
    }
    std::string texture = name;
    if (auto it = json.find("texture"); it != json.end()) {
        if (it->is_string() && !it->get<std::string>().empty()) texture = it->get<std::string>();
        else log::warning(log::concat("sprite \"", name, "\": \"texture\" must be a name; using its own"));
    }
    float size[2] = {0, 0};
    int width = 0, height = 0;
    if (readFloats(json, "textureSize", size, 2, name) && size[0] > 0 && size[1] > 0) {
        width = static_cast<int>(size[0]);
        height = static_cast<int>(size[1]);
    } else {
        // The result needs no check: on failure both sizes stay 0, and the branch below then
        // stores the texture's name alone.
        pngFileSize(db.resourcesDir() / (texture + ".png"), width, height);
    }
    if (width > 0 && height > 0) sprite->setTexture(textureAsset(texture, width, height));
    else sprite->setTextureName(texture);

    // Left uninitialised, so the elements may be read only after readFloats returns true; the &&
    // below keeps that order.
    float rect[4];
    // A rect without a positive width and height gives way to the whole texture: [0, 0, 0, 32] on
    // a 64 x 64 picture becomes {0, 0, 64, 64}. With no known size, the sprite's own default rect
    // stays.
    if (readFloats(json, "rect", rect, 4, name) && rect[2] > 0 && rect[3] > 0)
        sprite->setRect({rect[0], rect[1], rect[2], rect[3]});
    else if (width > 0)
        sprite->setRect({0, 0, static_cast<float>(width), static_cast<float>(height)});
    float border[4];
    if (readFloats(json, "border", border, 4, name)) sprite->setBorder({border[0], border[1], border[2], border[3]});
    float pivot[2];
    if (readFloats(json, "pivot", pivot, 2, name)) sprite->setPivot({pivot[0], pivot[1]});
    if (auto it = json.find("pixelsPerUnit"); it != json.end() && it->is_number())
        sprite->setPixelsPerUnit(it->get<float>());
    return sprite;
}

}  // namespace

void registerSpriteAssets(AssetDatabase& assets) {
    assets.registerType<Sprite>(
        "Sprite", {".json", ".png"},
        [](const std::string& bytes, const std::string& name, AssetDatabase& db) -> std::shared_ptr<Asset> {
            int width = 0, height = 0;
            // The content decides the format, not the file extension, which this loader is not
            // given.
            if (pngSize(bytes, width, height)) {
                auto sprite = std::make_shared<Sprite>();
                sprite->setName(name);
                sprite->setTexture(textureAsset(name, width, height));
                sprite->setRect({0, 0, static_cast<float>(width), static_cast<float>(height)});
                return sprite;
            }
            std::string error;
            auto json = parseJson(bytes, &error);
            if (!json) {
                log::error(log::concat("sprite ", name, " is neither a PNG nor JSON: ", error));
                return nullptr;
            }
            return spriteFromJson(*json, name, db);
        },
        [](const Json& data, const std::string& name, AssetDatabase& db) -> std::shared_ptr<Asset> {
            return spriteFromJson(data, name, db);
        });
}

}  // namespace engine
