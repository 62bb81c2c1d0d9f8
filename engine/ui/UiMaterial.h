#pragma once
// UiMaterial: a shader name and named properties (floats, vectors, colours, textures) that a UI
// graphic is drawn with, such as the guide mask's hole ("_Center", "_SliderX", ...). The canvas
// pass maps the shader name to its program and passes the properties as uniforms of the same
// names; a property the material does not set takes the shader's default.
//
// As an asset ("UiMaterial", a JSON file under Resources, registered by registerUiMaterialAssets):
//   {"shader": "UI/RectGuidance", "floats": {"_SliderX": 100}, "vectors": {"_Center": [0, 0, 0, 0]},
//    "colors": {"_ShineColor": "#FFFFFFCC" or [r, g, b, a]}, "textures": {"_MaskTex": "Sprites/Ring"}}
// Every key is optional; entries of the wrong kind are logged with the material's name and skipped.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/scene/Asset.h"

namespace engine {

class Texture;

class UiMaterial : public Asset {
public:
    using Value = std::variant<float, Vector4, Color, std::shared_ptr<const Texture>>;

    // Never null: a JSON value that is not an object gives an empty material (logged).
    static std::shared_ptr<UiMaterial> fromJson(std::string name, const Json& json);

    const std::string& shaderName() const { return shaderName_; }
    void setShaderName(std::string name) { shaderName_ = std::move(name); }

    void setFloat(std::string_view name, float v) { set(name, v); }
    void setVector(std::string_view name, Vector4 v) { set(name, v); }
    void setColor(std::string_view name, Color c) { set(name, c); }
    void setTexture(std::string_view name, std::shared_ptr<const Texture> t) { set(name, std::move(t)); }
    // A missing property, or one of another kind, reads as `fallback`.
    float getFloat(std::string_view name, float fallback = 0.0f) const;
    Vector4 getVector(std::string_view name, Vector4 fallback = Vector4(0.0f)) const;
    Color getColor(std::string_view name, Color fallback = Color::white()) const;
    std::shared_ptr<const Texture> getTexture(std::string_view name) const;
    bool hasProperty(std::string_view name) const { return properties_.find(name) != properties_.end(); }
    const std::map<std::string, Value, std::less<>>& properties() const { return properties_; }
    // Grows on every change, for the renderer's uniform caches.
    std::uint32_t version() const { return version_; }

private:
    void set(std::string_view name, Value v);

    std::string shaderName_;
    std::map<std::string, Value, std::less<>> properties_;
    std::uint32_t version_ = 0;
};

}  // namespace engine
