/*
 * Works toggles, a slider, a scrollbar, a button and an input field both from code and by pointer,
 * and checks exactly what their listeners hear. Each test starts on a fresh canvas, puts its
 * widget on an image so that there is something to press, and adds a listener that collects
 * reports in a list. A frame runs before the first press to lay the widgets out. Comparing whole
 * lists catches missing, repeated and misordered reports alike.
 */
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Vector2;
using Lines = std::vector<std::string>;

class WidgetTest : public uitest::UiFixture {
protected:
    void SetUp() override { canvas = makeCanvas(); }
    engine::RectTransform* root() { return rectOf(canvas); }
    engine::Canvas* canvas = nullptr;
};

// A tab bar: three toggles in a group, "home" on.
class ToggleGroupTest : public WidgetTest {
protected:
    void SetUp() override {
        // Has to come first: root() goes through the canvas that the base class creates.
        WidgetTest::SetUp();
        group = root()->object().addComponent<engine::ToggleGroup>();
        const char* names[] = {"home", "guns", "store"};
        for (int i = 0; i < 3; ++i) {
            auto* t = makeImage(root(), names[i], {-200.0f + 200.0f * i, 0}, {100, 100})->object().addComponent<engine::Toggle>();
            // The state is set quietly, and before the listener is added, so the journal is empty
            // when a test begins.
            t->setIsOnWithoutNotify(i == 0);
            t->setGroup(group);
            const std::string name = names[i];
            // The name is captured by value because the local string ends with this pass of the
            // loop.
            t->onValueChanged().add([this, name](bool on) { journal.push_back(name + (on ? ":on" : ":off")); });
            tabs.push_back(t);
        }
        frame();
    }
    engine::ToggleGroup* group = nullptr;
    std::vector<engine::Toggle*> tabs;  // screen centres x 300, 500, 700; y 250
};

TEST_F(ToggleGroupTest, CodeChangesReportLikeTapsAndTheOthersTurnOffFirst) {
    // Home was on, so it reports going off before guns reports going on; a listener never hears of
    // two active tabs here.
    tabs[1]->setIsOn(true);
    EXPECT_EQ(journal, (Lines{"home:off", "guns:on"}));
    journal.clear();
    tabs[1]->setIsOn(true);  // no change, no report
    tap(500, 250);           // the one that is on stays on when the group cannot be empty
    EXPECT_TRUE(journal.empty());
    tap(700, 250);
    EXPECT_EQ(journal, (Lines{"guns:off", "store:on"}));
    EXPECT_EQ(group->activeToggles(), (std::vector<engine::Toggle*>{tabs[2]}));
}

TEST_F(ToggleGroupTest, AHiddenToggleStillReportsAndQuietChangesDoNot) {
    tabs[2]->object().setActive(false);
    tabs[2]->setIsOn(true);
    // The journal is read after the toggle is shown again, so this also checks that reappearing
    // adds no second report.
    tabs[2]->object().setActive(true);
    EXPECT_EQ(journal, (Lines{"home:off", "store:on"}));
    journal.clear();
    // A quiet change skips the group's rule too, which leaves home and store on together.
    tabs[0]->setIsOnWithoutNotify(true);  // quiet: store stays on as well
    EXPECT_TRUE(journal.empty());
    group->setAllowSwitchOff(true);
    // Only home goes off here and store is still on. The first tap then turns store off and home
    // on, and the second turns home off, which gives the four lines below.
    tabs[0]->setIsOn(false);
    tap(300, 250);
    tap(300, 250);  // allowed to switch off now
    EXPECT_EQ(journal, (Lines{"home:off", "store:off", "home:on", "home:off"}));
    EXPECT_FALSE(group->anyTogglesOn());
}

TEST_F(WidgetTest, SliderReportsEveryChangeOfItsValueFromCodeOrPointer) {
    auto* bar = makeImage(root(), "Bar", {0, 0}, {400, 20});  // x 300..700
    auto* slider = bar->object().addComponent<engine::Slider>();
    auto* fill = engine::RectTransform::create(world, "Fill", rectOf(bar));
    // With no size of its own the fill spans exactly the area between its anchors, which the
    // slider moves.
    fill->setSizeDelta({0, 0});
    slider->setFillRect(fill);
    slider->setMaxValue(10);
    slider->setWholeNumbers(true);
    std::vector<float> reports;
    slider->onValueChanged().add([&](float v) { reports.push_back(v); });
    frame();
    slider->setValue(3.4f);
    slider->setValue(3.2f);  // rounds to the same 3: no report
    slider->setValue(20);    // clamped
    slider->setMaxValue(5);  // the range clamps the value: reported
    // Without this the press would start from 5; from a quiet 1 it must report 4 once, and the 1
    // itself must not show up in the list.
    slider->setValueWithoutNotify(1);
    press(600, 250);         // three quarters along: 3.75 rounds to 4
    release(600, 250);
    EXPECT_EQ(reports, (std::vector<float>{3, 10, 5, 4}));
    // The pointer is at 0.75 of the bar, but the value was rounded to 4 of 5, and the fill follows
    // the value.
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.8f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.8f);
}

TEST_F(WidgetTest, ScrollbarSnapsToStepsAndDragsByItsHandle) {
    auto* track = makeImage(root(), "Track", {0, 0}, {400, 20});  // x 300..700
    auto* handle = engine::RectTransform::create(world, "Handle", rectOf(track));
    handle->setSizeDelta({0, 0});
    handle->object().addComponent<engine::Image>();
    auto* bar = track->object().addComponent<engine::Scrollbar>();
    bar->setHandleRect(handle);
    bar->setSize(0.5f);
    bar->setNumberOfSteps(3);
    std::vector<float> reports;
    bar->onValueChanged().add([&](float v) { reports.push_back(v); });
    // Three steps allow 0, 0.5 and 1, and 0.4 is nearest to 0.5. The handle takes half the track,
    // so its start is 0.5 * (1 - 0.5) = 0.25 and its end 0.75.
    bar->setValue(0.4f);
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
    EXPECT_FLOAT_EQ(handle->anchorMin().x, 0.25f);
    EXPECT_FLOAT_EQ(handle->anchorMax().x, 0.75f);
    frame();
    // The handle covers x 400..600, so this press lands on the bare track. Its centre can travel
    // only between 400 and 600, so 690 is held at the end and gives 1.
    press(690, 250);  // the handle's centre follows the pointer to the end
    release(690, 250);
    EXPECT_EQ(reports, (std::vector<float>{0.5f, 1.0f}));
}

TEST_F(WidgetTest, ButtonListenersOfADestroyedOwnerAreSkipped) {
    auto* button = makeImage(root(), "Button", {0, 0}, {100, 100})->object().addComponent<engine::Button>();
    auto* panel = world.createObject("Panel");
    int panelClicks = 0, freeClicks = 0;
    // The second argument ties the listener to the panel; the next one has no owner and stays.
    button->onClick().add([&] { ++panelClicks; }, panel);
    button->onClick().add([&] { ++freeClicks; });
    frame();
    tap(500, 250);
    world.destroy(panel);
    frame();
    tap(500, 250);
    button->setInteractable(false);
    tap(500, 250);
    // Of three taps the panel's listener hears the first and the free one the first two; the last
    // finds the button not interactable.
    EXPECT_EQ(panelClicks, 1);
    EXPECT_EQ(freeClicks, 2);
    // The dead owner's listener is gone from the list, not merely passed over.
    EXPECT_EQ(button->onClick().count(), 1u);
}

TEST_F(WidgetTest, InputFieldTakesTypingUpToItsLimitInCharactersAndReportsTheEndOnce) {
    auto* box = makeImage(root(), "Name", {0, 0}, {300, 60});
    auto* label = makeRect(rectOf(box), "Label", {0, 0}, {300, 60})->object().addComponent<engine::Text>();
    // The label covers the whole box, so it must let the press through to the field beneath.
    label->setRaycastTarget(false);
    auto* field = box->object().addComponent<engine::InputField>();
    field->setTextComponent(label);
    field->setCharacterLimit(5);
    Lines ends;
    field->onEndEdit().add([&](const std::string& t) { ends.push_back(t); });
    frame();
    tap(500, 250);
    // Typed text goes to the focused field, so nothing below would mean much without focus.
    ASSERT_TRUE(field->isFocused());
    input->typeText("Hello, world");
    frame();
    // Five characters fit, so the rest of the typed text is dropped.
    EXPECT_EQ(field->text(), "Hello");
    input->keyDown("Backspace");
    frame();
    EXPECT_EQ(label->text(), "Hell");
    input->keyUp("Backspace");
    // Return ends the edit: focus goes and the text "Hell" is reported.
    input->keyDown("Return");
    frame();
    EXPECT_FALSE(field->isFocused());
    tap(100, 100);  // a press elsewhere after the end: nothing more
    EXPECT_EQ(ends, (Lines{"Hell"}));

    field->setCharacterLimit(3);
    // A limit counted in bytes would keep only the first character here.
    field->setText("日本語テキスト");  // three characters, nine bytes
    EXPECT_EQ(field->text(), "日本語");
    // Nothing is typed this time, yet leaving the field still reports its text. The box spans x
    // 350..650 and y 220..280, so (100, 100) is well outside.
    tap(500, 250);
    tap(100, 100);  // deselecting ends the edit too
    EXPECT_EQ(ends, (Lines{"Hell", "日本語"}));
}

}  // namespace
