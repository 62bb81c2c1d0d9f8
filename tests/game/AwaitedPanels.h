#pragma once
// The panels the menu hub opens by key whose templates come with later work: until then the
// panel manager logs its miss (ResourceMananger "未包含此ui对象", then UiMananger
// "获取面板失败  面板====>" with the key's name) and the hub goes on. The session tests accept exactly
// these misses; each entry names the work that removes it.

#include <array>
#include <string>
#include <string_view>

namespace gamerun {

struct AwaitedPanel {
    std::string_view key;      // ClassEnum::UIType member name
    std::string_view comesWith;
};

inline constexpr std::array<AwaitedPanel, 6> kAwaitedPanels{{
    {"UIMoneyPanel", "the shop's earnings pop-ups and reward fly-in (gold of a battle flying in)"},
    {"Box", "the shop's box slots and post-battle box"},
    {"UIThanksPanel", "the shop's settings, thanks and debug panels"},
    {"UIStoreGiftBags", "the shop's purchase dialogs (the gift bundle on the first menu visit)"},
    {"UIGetGoldPanel", "the shop's gold and stamina offers (a failed gun or talent upgrade)"},
    {"UIEquipPanel", "the menu's equipment panel (the armor tab)"},
}};

inline constexpr std::string_view kPanelMiss = "获取面板失败  面板====>";
inline constexpr std::string_view kTemplateMiss = "未包含此ui对象";

// Whether `line` is the panel manager's miss of an awaited panel.
inline bool isAwaitedPanelMiss(const std::string& line) {
    if (line.rfind(kPanelMiss, 0) != 0) return false;
    const std::string_view key = std::string_view(line).substr(kPanelMiss.size());
    for (const AwaitedPanel& p : kAwaitedPanels)
        if (key == p.key) return true;
    return false;
}

}  // namespace gamerun
