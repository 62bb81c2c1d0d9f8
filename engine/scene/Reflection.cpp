/*
 * Holds the name-to-type table for components and the shared JSON form of vectors and colours.
 * Loading is lenient: a bad part is skipped, with a warning if there is a context, and its target
 * keeps its value.
 */
#include "engine/scene/Reflection.h"

#include <map>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::map<std::string, const TypeInfo*>& registry() {
    // Built on first use, so types can register during static initialisation in whatever order it
    // happens.
    static std::map<std::string, const TypeInfo*> r;
    return r;
}
}  // namespace

// The first type registered under a name stays; emplace ignores later ones. Only the address is
// kept, so the info must outlive the table.
void ComponentRegistry::add(const TypeInfo& info) { registry().emplace(info.name, &info); }

const TypeInfo* ComponentRegistry::find(const std::string& name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second;
}

void LoadContext::skip(std::string_view why) const {
    log::warning(log::concat(where, ": ", path.empty() ? std::string("(top)") : path, " is ", why, "; skipped"));
}

namespace detail {
void loadFloats(float* out, int n, const Json& j, LoadContext* ctx) {
    static const char* const xyzw[] = {"x", "y", "z", "w"};
    static const char* const rgba[] = {"r", "g", "b", "a"};
    auto take = [&](int i, const Json& part, std::string_view name) {
        if (ctx) {
            // Alive while the number is read, so a warning names this part.
            LoadContext::Step step(*ctx, name);
            if (auto v = numberAs<float>(part, ctx)) out[i] = *v;
        } else if (auto v = numberAs<float>(part, nullptr)) {
            out[i] = *v;
        }
    };
    if (j.is_array()) {
        // With n = 3, [1, 2] sets two floats and leaves the third; elements past n are ignored.
        for (int i = 0; i < n && i < static_cast<int>(j.size()); ++i) take(i, j[i], "[" + std::to_string(i) + "]");
        return;
    }
    if (j.is_object()) {  // {"x": .., "y": .., "z": .., "w": ..} or colours' {"r": ..}
        for (int i = 0; i < n; ++i) {
            if (auto it = j.find(xyzw[i]); it != j.end()) take(i, *it, std::string(".") + xyzw[i]);
            else if (auto c = j.find(rgba[i]); c != j.end()) take(i, *c, std::string(".") + rgba[i]);
        }
        return;
    }
    if (ctx) ctx->skip("not an array or object of numbers");
}

Json saveFloats(const float* in, int n) {
    Json out = Json::array();
    for (int i = 0; i < n; ++i) out.push_back(floatForJson(in[i]));
    return out;
}
}  // namespace detail

}  // namespace engine
