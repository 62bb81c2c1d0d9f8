#include "game/menu/hub/HubRules.h"

#include <cmath>

namespace hubrules {

std::vector<BoxRestore> boxesToRestore(const std::vector<ClassEnum::Box>& records, std::vector<int>* skipped) {
    std::vector<BoxRestore> out;
    for (const ClassEnum::Box& record : records) {
        if (record.Id == 0) continue;
        if (record.index < 1 || record.index > kBoxSlots) {
            if (skipped) skipped->push_back(record.index);
            continue;
        }
        out.push_back({record.index - 1, record});
    }
    return out;
}

std::optional<BoxPlace> placeForNewBox(const std::vector<int>& slotLevels, const std::vector<ClassEnum::Box>& records) {
    std::optional<int> slot;
    for (std::size_t k = 0; k < slotLevels.size(); ++k)
        if (slotLevels[k] == 0) {
            slot = static_cast<int>(k);
            break;
        }
    if (!slot) return std::nullopt;
    for (std::size_t r = 0; r < records.size(); ++r)
        if (records[r].Id == 0) return BoxPlace{*slot, static_cast<int>(r)};
    // Every record holds a box while a slot is free (a save with fewer records than slots): the
    // record past the end is made by the caller.
    return BoxPlace{*slot, static_cast<int>(records.size())};
}

BannerPath bannerPath(float bannerWidth, float canvasWidth) {
    const float half = std::floor(canvasWidth / 2.0f);
    const float reach = bannerWidth * 0.5f + half;
    return {-reach, reach};
}

}  // namespace hubrules
