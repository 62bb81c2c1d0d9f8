#include "engine/scene/Reflection.h"

#include <map>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::map<std::string, const TypeInfo*>& registry() {
    static std::map<std::string, const TypeInfo*> r;
    return r;
}
}  // namespace

void ComponentRegistry::add(const TypeInfo& info) { registry().emplace(info.name, &info); }

const TypeInfo* ComponentRegistry::find(const std::string& name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second;
}

namespace detail {
void loadFloats(float* out, int n, const Json& j) {
    if (j.is_array()) {
        for (int i = 0; i < n && i < static_cast<int>(j.size()); ++i)
            if (j[i].is_number()) out[i] = j[i].get<float>();
        return;
    }
    if (j.is_object()) {  // {"x": .., "y": .., "z": .., "w": ..} or colours' {"r": ..}
        static const char* const xyzw[] = {"x", "y", "z", "w"};
        static const char* const rgba[] = {"r", "g", "b", "a"};
        for (int i = 0; i < n; ++i) {
            if (auto it = j.find(xyzw[i]); it != j.end() && it->is_number()) out[i] = it->get<float>();
            else if (auto c = j.find(rgba[i]); c != j.end() && c->is_number()) out[i] = c->get<float>();
        }
    }
}

Json saveFloats(const float* in, int n) {
    Json out = Json::array();
    for (int i = 0; i < n; ++i) out.push_back(floatForJson(in[i]));
    return out;
}
}  // namespace detail

}  // namespace engine
