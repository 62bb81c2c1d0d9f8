#pragma once
// TextureRef: a texture named by its content path ("Textures/Blood"). The window's renderer loads
// and caches the image behind a name; headless, the name is all there is. An empty name means none.

#include <string>

namespace engine {

struct TextureRef {
    std::string name;

    template <class F>
    static void describe(F& f) {
        f.field("name", &TextureRef::name);
    }
    bool empty() const { return name.empty(); }
    friend bool operator==(const TextureRef&, const TextureRef&) = default;
};

}  // namespace engine
