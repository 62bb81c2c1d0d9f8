// ShopHooks, the menu's way to the shop: a world without a shop logs the request and opens
// nothing; the shop's hooks (here a recording one) get the key and the opener's values, and the
// lookup at each call finds hooks added after the first use.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/core/ShopHooks.h"

namespace {

using ClassEnum::UIType;

class RecordingShopHooks final : public ShopHooks {
public:
    void openPanel(UIType key, std::vector<int> values) override { opened.emplace_back(key, std::move(values)); }
    std::vector<std::pair<UIType, std::vector<int>>> opened;
};

TEST(ShopHooksTest, AWorldWithoutAShopLogsTheRequestAndOpensNothing) {
    engine::World world;
    engine::LogCapture log;
    ShopHooks::of(world).openPanel(UIType::CardShowPanel, {2, 1});
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, engine::LogLevel::Warning);
    EXPECT_NE(log.lines[0].text.find("CardShowPanel"), std::string::npos) << log.lines[0].text;
    int objects = 0;
    world.forEachRoot([&](engine::Object&) { ++objects; });
    EXPECT_EQ(objects, 0) << "no panel, no panel manager";
}

TEST(ShopHooksTest, TheShopsHooksGetTheKeyAndTheValuesInOrderOnceAdded) {
    engine::World world;
    engine::LogCapture log;
    ShopHooks::of(world).openPanel(UIType::UiNewEquip, {});
    auto& shop = world.addServiceAs<ShopHooks, RecordingShopHooks>();
    log.clear();
    ShopHooks::of(world).openPanel(UIType::CardShowPanel, {2, 1});
    ShopHooks::of(world).openPanel(UIType::UiNewEquip, {100004, 0});
    EXPECT_TRUE(log.lines.empty());
    const std::vector<std::pair<UIType, std::vector<int>>> expected{{UIType::CardShowPanel, {2, 1}},
                                                                     {UIType::UiNewEquip, {100004, 0}}};
    EXPECT_EQ(shop.opened, expected);
}

}  // namespace
