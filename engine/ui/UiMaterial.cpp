/*
 * Builds UI materials from JSON and stores their properties by name in one map of variants.
 * fromJson() feeds each group of entries through a typed setter, and the setters meet in set(),
 * which also raises the version. Getters return a value just when the stored kind matches the one
 * asked for.
 */
#include "engine/ui/UiMaterial.h"

#include "engine/core/Log.h"
#include "engine/ui/Sprite.h"
#include "engine/visual/MaterialJson.h"

namespace engine {
std::shared_ptr<UiMaterial> UiMaterial::fromJson(std::string name, const Json& json) {
    auto m = std::make_shared<UiMaterial>();
    m->setName(name);
    if (!json.is_object()) {
        log::warning(log::concat("UI material '", name, "': not a JSON object; drawn plainly"));
        return m;
    }
    if (auto it = json.find("shader"); it != json.end()) {
        if (it->is_string()) m->setShaderName(it->get<std::string>());
        else log::warning(log::concat("UI material '", name, "': 'shader' is not a text; drawn plainly"));
    }
    // Runs `read` on each entry of one optional group. `read` returns false for a value of the
    // wrong kind, which is logged and skipped while the rest of the group still loads.
    auto each = [&](const char* group, auto read) {
        auto it = json.find(group);
        if (it == json.end()) return;
        if (!it->is_object()) {
            log::warning(log::concat("UI material '", name, "': '", group, "' is not an object; ignored"));
            return;
        }
        for (const auto& [key, value] : it->items())
            if (!read(key, value))
                log::warning(log::concat("UI material '", name, "': skipping ", group, " entry '", key,
                                         "' (wrong kind of value)"));
    };
    each("floats", [&](const std::string& key, const Json& v) {
        if (!v.is_number()) return false;
        m->setFloat(key, v.get<float>());
        return true;
    });
    each("vectors", [&](const std::string& key, const Json& v) {
        // Zeroed first, so [0.5, 0.25] becomes (0.5, 0.25, 0, 0). The size test comes before
        // readJsonFloats, as that call writes through a pointer to x and `out` has room for four
        // floats.
        Vector4 out(0.0f);
        // Two to four numbers; the missing ones are 0 (a centre is often written as [x, y]).
        if (!v.is_array() || v.size() < 2 || v.size() > 4 || !readJsonFloats(v, &out.x, v.size())) return false;
        m->setVector(key, out);
        return true;
    });
    each("colors", [&](const std::string& key, const Json& v) {
        Color c;
        if (!readJsonColor(v, c)) return false;
        m->setColor(key, c);
        return true;
    });
    each("textures", [&](const std::string& key, const Json& v) {
        if (!v.is_string() || v.get<std::string>().empty()) return false;
        // This texture carries just the name; no picture is loaded here.
        auto texture = std::make_shared<Texture>();
        texture->setName(v.get<std::string>());
        m->setTexture(key, std::move(texture));
        return true;
    });
    return m;
}

// A name holds one value, so setting a colour over a float replaces the kind as well. The version
// rises even when the value is equal. The map's transparent comparison lets find() take the view,
// and a string is built just for a new name.
void UiMaterial::set(std::string_view name, Value v) {
    auto it = properties_.find(name);
    if (it == properties_.end()) properties_.emplace(std::string(name), std::move(v));
    else it->second = std::move(v);
    ++version_;
}

float UiMaterial::getFloat(std::string_view name, float fallback) const {
    auto it = properties_.find(name);
    if (it == properties_.end()) return fallback;
    // get_if gives null when another kind is stored, and nothing is converted: a property set as a
    // Color reads as the fallback from getVector().
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

Vector4 UiMaterial::getVector(std::string_view name, Vector4 fallback) const {
    auto it = properties_.find(name);
    if (it == properties_.end()) return fallback;
    const Vector4* v = std::get_if<Vector4>(&it->second);
    return v ? *v : fallback;
}

Color UiMaterial::getColor(std::string_view name, Color fallback) const {
    auto it = properties_.find(name);
    if (it == properties_.end()) return fallback;
    const Color* v = std::get_if<Color>(&it->second);
    return v ? *v : fallback;
}

std::shared_ptr<const Texture> UiMaterial::getTexture(std::string_view name) const {
    auto it = properties_.find(name);
    if (it == properties_.end()) return nullptr;
    const auto* v = std::get_if<std::shared_ptr<const Texture>>(&it->second);
    return v ? *v : nullptr;
}

}  // namespace engine
