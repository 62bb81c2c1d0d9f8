#include "engine/input/InputScript.h"
#include "engine/input/ScriptPlayer.h"
#include "engine/ui/Button.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

class UiScriptTest : public uitest::UiFixture {};

TEST_F(UiScriptTest, AScriptedSessionClicksAButtonThroughTheEventSystem) {
    auto* canvas = makeCanvas();
    auto* button = makeImage(rectOf(canvas), "Play", {0, 0}, {200, 100})->object().addComponent<engine::Button>();
    int clicks = 0;
    button->onClick().add([&] { ++clicks; });
    engine::InputScript script;
    std::string error;
    ASSERT_TRUE(engine::InputScript::parse(
        "wait 0.1\n"
        "pointer down 500 250   # the middle of the screen\n"
        "wait 0.05\n"
        "pointer up 510 240\n"
        "pointer down 900 50    # outside the button\n"
        "pointer up 900 50\n"
        "pointer down 450 220\n"
        "pointer up 450 220\n",
        script, error)) << error;
    auto& player = world.addService<engine::ScriptPlayer>(std::move(script));
    for (int i = 0; i < 60 && !player.finished(); ++i) frame();
    frame();
    EXPECT_TRUE(player.finished());
    EXPECT_EQ(clicks, 2);
}

// A fire button on the left and an aim pad on the right of a 1000x500 screen, with a session that
// holds the fire button with one pointer while another presses the pad and drags it.
struct TwoThumbCase {
    const char* name;
    const char* script;
};

class UiTwoThumbScript : public uitest::UiFixture, public testing::WithParamInterface<TwoThumbCase> {};

TEST_P(UiTwoThumbScript, OnePointerHoldsTheFireButtonWhileTheOtherDragsTheAimPad) {
    auto* canvas = makeCanvas();
    tapProbe(makeImage(rectOf(canvas), "Fire", {-300, 0}, {200, 200}), "fire");    // x 100..300
    auto* pad = probe(makeImage(rectOf(canvas), "Pad", {250, 0}, {400, 400}), "pad");  // x 550..950
    pad->logDrags = false;
    engine::InputScript script;
    std::string error;
    ASSERT_TRUE(engine::InputScript::parse(GetParam().script, script, error)) << error;
    auto& player = world.addService<engine::ScriptPlayer>(std::move(script));
    for (int i = 0; i < 120 && !player.finished(); ++i) frame();
    frame();
    ASSERT_TRUE(player.finished());
    EXPECT_EQ(pad->dragSum, engine::Vector2(100, 20));
    // The fire button hears its release only after the pad's whole drag.
    EXPECT_EQ(gestureLines(), (std::vector<std::string>{"fire.down", "pad.down", "pad.begin", "pad.up", "pad.drop",
                                                        "pad.end", "fire.up"}));
}

INSTANTIATE_TEST_SUITE_P(UiScript, UiTwoThumbScript, testing::Values(
    TwoThumbCase{"Fingers",
                 "touch down 0 200 250   # finger 0 holds the fire button\n"
                 "wait 0.05\n"
                 "touch down 1 600 250   # finger 1 lands on the pad\n"
                 "wait 0.05\n"
                 "touch move 1 650 250\n"
                 "wait 0.05\n"
                 "touch move 1 700 270\n"
                 "wait 0.05\n"
                 "touch up 1 700 270\n"
                 "wait 0.05\n"
                 "touch move 0 210 240   # the holding finger wanders off the button and back\n"
                 "wait 0.05\n"
                 "touch up 0 210 600\n"},
    // Desktop play: the left button holds fire, the mouse travels to the pad, and the right
    // button drags it; the left button's release still reaches the fire button.
    TwoThumbCase{"MouseButtons",
                 "pointer down 200 250\n"
                 "wait 0.05\n"
                 "pointer move 600 250\n"
                 "wait 0.05\n"
                 "pointer1 down 600 250\n"
                 "wait 0.05\n"
                 "pointer1 move 650 250\n"
                 "wait 0.05\n"
                 "pointer1 move 700 270\n"
                 "wait 0.05\n"
                 "pointer1 up 700 270\n"
                 "wait 0.05\n"
                 "pointer up 700 270\n"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
