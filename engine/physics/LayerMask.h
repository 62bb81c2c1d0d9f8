#pragma once
// LayerMask: the 32 object layers and masks over them (layer n = bit n). Ray casts and cameras
// take masks as plain ints: 256 is layer 8 alone, -1 every layer.
//
// Layer names are one table for the whole program, set up once at start-up by the game
// (setLayerName) before any scene loads. Built in: 0 "Default", 1 "TransparentFX",
// 2 "Ignore Raycast", 4 "Water", 5 "UI"; layers 8 to 31 are free for the game's own names.

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
public:
    static constexpr int kLayerCount = 32;
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int kAllLayers = -1;
    // What a ray cast sees unless told otherwise: everything but "Ignore Raycast".
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

    // The layer with that name, or -1 when no layer has it (no log line: asking is allowed).
    static int nameToLayer(std::string_view name);
    // The layer's name; empty for an unnamed or out-of-range layer.
    static std::string layerToName(int layer);
    // The mask of the named layers; a name no layer has is logged and adds nothing.
    static int getMask(std::initializer_list<std::string_view> names);
    // The mask of one layer; 0 for a layer outside 0..31.
    static int maskOf(int layer);
    static bool contains(int mask, int layer) { return (mask & maskOf(layer)) != 0; }

    // Names a layer (an empty name clears it); a layer outside 0..31 is logged and ignored.
    static void setLayerName(int layer, std::string name);
    // Back to the built-in names only (tests).
    static void resetLayerNames();
};

}  // namespace engine
