/*
 * Keeps the program-wide table of layer names and turns names and indices into bit masks. Lookups,
 * renames and the reset share the one table behind names(), so a rename shows in later lookups.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {
namespace {

using Names = std::array<std::string, LayerMask::kLayerCount>;

Names builtInNames() {
    Names n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
}

Names& names() {
    // Built on first use, so a call made during another file's static initialisation still finds
    // the built-in names.
    static Names table = builtInNames();
    return table;
}

}  // namespace

int LayerMask::nameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this check an empty name would match layer 3,
    // the first one with no built-in name.
    if (name.empty()) return -1;
    const Names& n = names();
    for (int i = 0; i < kLayerCount; ++i)
        if (n[i] == name) return i;
    return -1;
}

std::string LayerMask::layerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return names()[layer];
}

int LayerMask::getMask(std::initializer_list<std::string_view> layerNames) {
    int mask = 0;
    for (std::string_view name : layerNames) {
        const int layer = nameToLayer(name);
        if (layer < 0) {
            log::warning(log::concat("LayerMask: no layer is named '", name, "'; it adds nothing to the mask"));
            continue;
        }
        mask |= maskOf(layer);
    }
    return mask;
}

int LayerMask::maskOf(int layer) {
    if (layer < 0 || layer >= kLayerCount) return 0;
    // The shift is unsigned so that layer 31 can reach the top bit; layer 5 gives 32.
    return static_cast<int>(1u << layer);
}

void LayerMask::setLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) {
        log::warning(log::concat("LayerMask: cannot name layer ", layer, " '", name, "'; layers are 0 to 31"));
        return;
    }
    names()[layer] = std::move(name);
}

void LayerMask::resetLayerNames() { names() = builtInNames(); }

}  // namespace engine
