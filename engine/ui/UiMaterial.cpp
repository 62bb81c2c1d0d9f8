#include "engine/ui/UiMaterial.h"

namespace engine {

void UiMaterial::set(std::string_view name, Value v) {
    auto it = properties_.find(name);
    if (it == properties_.end()) properties_.emplace(std::string(name), std::move(v));
    else it->second = std::move(v);
    ++version_;
}

float UiMaterial::getFloat(std::string_view name, float fallback) const {
    auto it = properties_.find(name);
    if (it == properties_.end()) return fallback;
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
