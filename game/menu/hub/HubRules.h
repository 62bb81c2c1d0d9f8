#pragma once
// HubRules: the menu hub's rules as pure functions, so the hub only applies them and tests read
// them as tables.

#include <optional>
#include <vector>

#include "game/core/data/ClassEnum.h"

namespace hubrules {

inline constexpr int kBoxSlots = 4;

// One saved box to put back: the slot (0-based position in the row) and the record.
struct BoxRestore {
    int slot = 0;
    ClassEnum::Box record;
};
// The saved boxes to restore, in record order: each record with a box (Id not 0) goes to the
// slot its own `index` (1 .. 4) names, whatever its place in the array. A record whose index is
// outside 1 .. 4 is left out and named in `skipped` (the caller logs them).
std::vector<BoxRestore> boxesToRestore(const std::vector<ClassEnum::Box>& records, std::vector<int>* skipped = nullptr);

// Where ShowBox puts a new box: the first slot whose level is 0 and the first save record whose
// Id is 0; none when no slot is free (the row is full).
struct BoxPlace {
    int slot = 0;    // 0-based
    int record = 0;  // index into boxDatas
};
std::optional<BoxPlace> placeForNewBox(const std::vector<int>& slotLevels, const std::vector<ClassEnum::Box>& records);

// The new-chapter banner's path along x, in the canvas's units: it starts off the left edge,
// stops in the middle and leaves off the right edge. `bannerWidth` W and `canvasWidth` C give
// the start -(W/2 + S) and the end W/2 + S with S = C / 2 as a whole number (a 900 wide banner on
// the 1920 reference starts at -1410).
struct BannerPath {
    float start = 0.0f;
    float end = 0.0f;
};
BannerPath bannerPath(float bannerWidth, float canvasWidth);

// Whether the guide hand shows: from level 3 to level 12.
inline bool guideHandShown(int wave) { return wave >= 3 && wave <= 12; }

}  // namespace hubrules
