#pragma once
// Material: a shader name and the named properties the shader reads (colours, floats, vectors,
// textures). Loaded as a shared asset; a renderer that changes its material gets its own copy
// first (Renderer::material), so other renderers sharing the asset keep theirs.
//
// Properties are free-form: the engine does not know a shader's property set, so reading one that
// was never set gives the type's neutral value (clear colour, 0, zero vector, no texture) without
// a log line. The main colour and texture are the properties "_Color" and "_MainTex".

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/scene/Asset.h"
#include "engine/visual/TextureRef.h"

namespace engine {

class Material final : public Asset {
public:
    static constexpr const char* kDefaultShader = "Standard";
    static constexpr const char* kMainColor = "_Color";
    static constexpr const char* kMainTexture = "_MainTex";

    // A "Standard" material with a white main colour.
    Material();
    explicit Material(std::string shader);

    // From {"shader": "...", "colors": {"_Color": [r, g, b, a] or "#RRGGBB(AA)"}, "floats": {...},
    // "vectors": {"_Center": [x, y, z, w]}, "textures": {"_MainTex": "name"}}. Entries of the
    // wrong kind are logged with the material's name and skipped; never null.
    static std::shared_ptr<Material> fromJson(std::string name, const Json& json);

    const std::string& shader() const { return shader_; }
    void setShader(std::string shader) { shader_ = std::move(shader); }

    Color mainColor() const { return getColor(kMainColor); }
    void setMainColor(const Color& c) { setColor(kMainColor, c); }
    TextureRef mainTexture() const { return getTexture(kMainTexture); }
    void setMainTexture(TextureRef t) { setTexture(kMainTexture, std::move(t)); }

    bool hasProperty(std::string_view name) const;
    void setColor(std::string_view name, const Color& c);
    Color getColor(std::string_view name) const;
    void setFloat(std::string_view name, float v);
    float getFloat(std::string_view name) const;
    void setVector(std::string_view name, const Vector4& v);
    Vector4 getVector(std::string_view name) const;
    void setTexture(std::string_view name, TextureRef t);
    TextureRef getTexture(std::string_view name) const;

    // Everything set, for the renderer to upload.
    const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
    const std::map<std::string, Vector4, std::less<>>& vectors() const { return vectors_; }
    const std::map<std::string, TextureRef, std::less<>>& textures() const { return textures_; }

private:
    std::string shader_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Vector4, std::less<>> vectors_;
    std::map<std::string, TextureRef, std::less<>> textures_;
};

}  // namespace engine
