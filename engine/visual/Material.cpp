/*
 * Builds materials from JSON and keeps their properties in four maps keyed by name, one per value
 * type. Loading starts from the default white material and overrides it group by group, so bad
 * input leaves what was there before. The setters and getters share one pair of map helpers, while
 * the two JSON readers validate a value before they touch the caller's output.
 */
#include "engine/visual/Material.h"

#include "engine/core/Log.h"
#include "engine/visual/MaterialJson.h"

namespace engine {
namespace {

// The string_view lookup needs no temporary string, as the maps compare with std::less<>; a key
// string is built only on first insertion.
template <class Map, class V>
void put(Map& map, std::string_view name, V&& value) {
    if (auto it = map.find(name); it != map.end()) it->second = std::forward<V>(value);
    else map.emplace(std::string(name), std::forward<V>(value));
}

template <class Map>
auto get(const Map& map, std::string_view name, typename Map::mapped_type fallback) {
    auto it = map.find(name);
    return it == map.end() ? fallback : it->second;
}

void skip(const std::string& material, const char* group, const std::string& key) {
    log::warning(log::concat("Material '", material, "': skipping ", group, " entry '", key, "' (wrong kind of value)"));
}

}  // namespace

Material::Material() : Material(kDefaultShader) {}

// Stores white as a real entry, so hasProperty("_Color") is true and colors() lists it even when
// nothing else was set.
Material::Material(std::string shader) : shader_(std::move(shader)) { setMainColor(Color::white()); }

std::shared_ptr<Material> Material::fromJson(std::string name, const Json& json) {
    auto m = std::make_shared<Material>();
    m->setName(name);
    if (!json.is_object()) {
        log::warning(log::concat("Material '", name, "': not a JSON object; using a plain white material"));
        return m;
    }
    if (auto it = json.find("shader"); it != json.end()) {
        if (it->is_string()) m->setShader(it->get<std::string>());
        else skip(name, "shader", "shader");
    }
    // A missing group is silent, a group that is not an object is logged once as a whole, and a
    // callback returning false has just its own entry logged.
    auto each = [&](const char* group, auto fn) {
        auto it = json.find(group);
        if (it == json.end()) return;
        if (!it->is_object()) {
            log::warning(log::concat("Material '", name, "': '", group, "' is not an object; ignored"));
            return;
        }
        for (const auto& [key, value] : it->items())
            if (!fn(key, value)) skip(name, group, key);
    };
    each("colors", [&](const std::string& key, const Json& v) {
        Color c;
        if (!readJsonColor(v, c)) return false;
        m->setColor(key, c);
        return true;
    });
    each("floats", [&](const std::string& key, const Json& v) {
        if (!v.is_number()) return false;
        m->setFloat(key, v.get<float>());
        return true;
    });
    // Needs at least four numbers: [1, 2, 3] is skipped with a warning, and entries past the
    // fourth are ignored.
    each("vectors", [&](const std::string& key, const Json& v) {
        Vector4 out(0.0f);
        if (!readJsonFloats(v, &out.x, 4)) return false;
        m->setVector(key, out);
        return true;
    });
    each("textures", [&](const std::string& key, const Json& v) {
        if (!v.is_string()) return false;
        m->setTexture(key, TextureRef{v.get<std::string>()});
        return true;
    });
    return m;
}

// The maps are independent, so one name may hold a float and a texture at once.
bool Material::hasProperty(std::string_view name) const {
    return colors_.count(name) || floats_.count(name) || vectors_.count(name) || textures_.count(name);
}

void Material::setColor(std::string_view name, const Color& c) { put(colors_, name, c); }
Color Material::getColor(std::string_view name) const { return get(colors_, name, Color::clear()); }
void Material::setFloat(std::string_view name, float v) { put(floats_, name, v); }
float Material::getFloat(std::string_view name) const { return get(floats_, name, 0.0f); }
void Material::setVector(std::string_view name, const Vector4& v) { put(vectors_, name, v); }
Vector4 Material::getVector(std::string_view name) const { return get(vectors_, name, Vector4(0.0f)); }
void Material::setTexture(std::string_view name, TextureRef t) { put(textures_, name, std::move(t)); }
TextureRef Material::getTexture(std::string_view name) const { return get(textures_, name, TextureRef{}); }

bool readJsonFloats(const Json& j, float* out, std::size_t n) {
    if (!j.is_array() || j.size() < n) return false;
    // Checks all n elements before writing the first, or a bad third entry would leave `out` half
    // filled.
    for (std::size_t i = 0; i < n; ++i)
        if (!j[i].is_number()) return false;
    for (std::size_t i = 0; i < n; ++i) out[i] = j[i].get<float>();
    return true;
}

bool readJsonColor(const Json& j, Color& out) {
    Color c;
    if (j.is_string()) {
        if (!Color::parseHex(j.get<std::string>(), c)) return false;
    } else if (readJsonFloats(j, &c.r, 3)) {
        // A fourth entry that is not a number is no error: [1, 0, 0, "x"] reads as opaque red.
        c.a = j.size() >= 4 && j[3].is_number() ? j[3].get<float>() : 1.0f;
    } else {
        return false;
    }
    out = c;
    return true;
}

}  // namespace engine
