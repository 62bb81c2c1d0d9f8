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

}  // namespace
