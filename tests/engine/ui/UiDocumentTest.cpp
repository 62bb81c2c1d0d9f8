/*
 * Builds a canvas from scene JSON and two panels from one template, then checks that the widgets
 * work and that a reference inside the template lands in the copy that holds it. The scene goes in
 * first, since both panels are placed under its canvas. Both copies come from the same JSON and
 * the same id "tabs", so the test compares group pointers and then taps one panel to see that the
 * other stays unchanged.
 */
#include "engine/scene/SceneDocument.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

// Two tabs of a group, as a panel template: the group on the panel, the toggles referring to it.
const char* kTabs = R"({"name": "Tabs", "id": "tabs", "components": [
    {"type": "RectTransform", "fields": {"sizeDelta": [400, 100], "anchoredPosition": [0, -100]}},
    {"type": "ToggleGroup"}],
  "children": [
    {"name": "Home", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0.5, 1], "sizeDelta": [0, 0],
                                              "pivot": [0, 0]}},
        {"type": "Image", "fields": {"color": "#FF000080"}},
        {"type": "Toggle", "fields": {"isOn": true, "group": {"ref": "tabs"}}}]},
    {"name": "Store", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0],
                                              "pivot": [0, 0]}},
        {"type": "Image"},
        {"type": "Toggle", "fields": {"group": {"ref": "tabs"}}}]}]})";

class UiDocumentTest : public uitest::UiFixture {};

TEST_F(UiDocumentTest, ScenesAndTemplatesBuildWorkingWidgetsWhoseReferencesStayInTheirCopy) {
    engine::SceneDocument scene{"Menu", engine::Json::parse(R"({"objects": [
        {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas", "fields": {"scaleMode": 0}}]}]})")};
    ASSERT_TRUE(world.replaceScene(scene));
    auto* canvas = world.find("Canvas");
    auto tabs = engine::Template::fromJson(engine::Json::parse(kTabs), nullptr, "Tabs");
    ASSERT_TRUE(tabs);
    auto* first = world.instantiate(tabs->root(), &canvas->transform());
    auto* second = world.instantiate(tabs->root(), &canvas->transform());
    // Both copies start at the template's place, centred on (500, 150), so without this move they
    // would overlap and the tap could reach the wrong one.
    second->transform().setLocalPosition({0, 100, 0});  // screen y 300..400; the first is at 100..200
    frame();

    auto toggles = [](engine::Object* panel) { return panel->getComponentsInChildren<engine::Toggle>(); };
    ASSERT_EQ(toggles(first).size(), 2u);
    // Checking for a non-null group would not do: a toggle bound to the other copy's group has one
    // too.
    EXPECT_EQ(toggles(first)[0]->group(), first->getComponent<engine::ToggleGroup>());
    EXPECT_EQ(toggles(second)[1]->group(), second->getComponent<engine::ToggleGroup>());
    // The last two digits of #FF000080 are the alpha, 0x80 = 128 of 255.
    EXPECT_FLOAT_EQ(toggles(first)[0]->object().getComponent<engine::Image>()->alpha(), 128.0f / 255.0f);

    // The store tab fills the right half of the 400 wide panel, x 500..700.
    tap(600, 150);  // the first panel's store tab
    EXPECT_TRUE(toggles(first)[1]->isOn());
    EXPECT_FALSE(toggles(first)[0]->isOn());
    EXPECT_TRUE(toggles(second)[0]->isOn());  // the other copy's group is its own
}

}  // namespace
