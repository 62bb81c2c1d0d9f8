/*
 * Checks the text format of recorded input sessions and the service that plays them back.
 * InputScript::parse turns text into commands or reports an error with its line number, and
 * ScriptPlayer then works through the commands while a world steps, feeding an Input service in
 * the same world. The playback tests note the frame numbers at which edges appear. A command is
 * injected during one frame and read in the next, so the expected frames lie one after the end of
 * the waits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/ScriptPlayer.h"
#include "engine/scene/World.h"

namespace {

struct BadLine {
    std::string name;
    // A std::string and not a char pointer, because some rows contain NUL characters that must
    // reach the parser.
    std::string text;
    std::string expected;  // a fragment of the error, which starts with "test:<line>:"
};

class InputScriptErrors : public testing::TestWithParam<BadLine> {};

// The script is filled by a valid parse first. Only then does the empty script at the end prove
// that a failed parse clears old commands, instead of leaving a session that could be played by
// mistake.
TEST_P(InputScriptErrors, NameTheLineAndLeaveNoCommands) {
    engine::InputScript script;
    std::string error;
    ASSERT_TRUE(engine::InputScript::parse("wait 1\npointer down 1 2\n", script, error));
    EXPECT_FALSE(engine::InputScript::parse(GetParam().text, script, error, "test"));
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
    EXPECT_TRUE(script.empty());
}

INSTANTIATE_TEST_SUITE_P(InputScript, InputScriptErrors, testing::Values(
    BadLine{"UnknownCommand", "wait 1\n\n  jump 3\n", "test:3: unknown command \"jump\""},
    BadLine{"WaitWithoutNumber", "wait\n", "test:1:"},
    BadLine{"WaitNotANumber", "# intro\nwait soon\n", "test:2: \"soon\" is not a number"},
    BadLine{"NegativeWait", "wait -1\n", "test:1: wait cannot be negative"},
    BadLine{"PointerMissingY", "pointer down 10\n", "test:1:"},
    BadLine{"PointerBadAction", "pointer1 press 1 2\n", "test:1: unknown pointer action \"press\""},
    BadLine{"PointerBadNumber", "pointer up 1 2x\n", "test:1: pointer position must be two numbers"},
    BadLine{"PointerExtraWord", "pointer up 1 2 3\n", "test:1:"},
    BadLine{"UnknownKey", "key down Jump\n", "test:1: unknown key name \"Jump\""},
    BadLine{"KeyBadAction", "key press A\n", "test:1: unknown key action"},
    BadLine{"NotFiniteNumber", "wait inf\n", "test:1:"},
    BadLine{"TouchMissingId", "touch down 10 20\n", "test:1: touch takes an action"},
    BadLine{"TouchBadAction", "wait 1\ntouch press 0 1 2\n", "test:2: unknown touch action \"press\""},
    BadLine{"TouchIdTooLarge", "touch down 10 1 2\n", "test:1: touch ID \"10\" must be"},
    BadLine{"TouchIdNegative", "touch move -1 1 2\n", "test:1: touch ID \"-1\" must be"},
    BadLine{"TouchIdNotWhole", "touch up 1.5 1 2\n", "test:1: touch ID \"1.5\" must be"},
    BadLine{"TouchBadNumber", "touch up 3 1 y\n", "test:1: touch position must be two numbers"},
    // An embedded NUL used to end the word for the number reader: "wait 1<NUL>2" was "wait 1".
    BadLine{"NulInsideANumber", std::string("wait 1\n\nwait 1\0" "2\n", 17), "test:3: the line holds a NUL character"},
    BadLine{"NulInAComment", std::string("# a\0b\nwait 1\n", 13), "test:1: the line holds a NUL character"},
    BadLine{"NulAfterTheCommand", std::string("key down A\0\n", 12), "test:1: the line holds a NUL character"},
    BadLine{"ScrollMissingDy", "scroll 1\n", "test:1: scroll takes the wheel's DX DY"},
    BadLine{"ScrollBadNumber", "scroll 0 up\n", "test:1: scroll amounts must be two numbers"}),
    [](const auto& info) { return info.param.name; });

// The text mixes CRLF and LF endings, a leading tab, a comment after a command and a last line
// without a newline; none of them may change a command or the line numbering.
TEST(InputScript, ParsesEveryCommandWithCommentsBlankLinesAndCrLf) {
    engine::InputScript script;
    std::string error;
    ASSERT_TRUE(engine::InputScript::parse(
        "# a session\r\n\r\nwait 0.5  # settle\r\npointer down 10 20\npointer1 move 11.5 -3\n\tkey down Space\nkey up A\n"
        "touch down 9 4 5\ntouch move 0 6 7\ntouch up 3 8 9",
        script, error)) << error;
    const auto& c = script.commands();
    ASSERT_EQ(c.size(), 8u);
    EXPECT_EQ(c[0].kind, engine::ScriptCommand::Kind::Wait);
    EXPECT_DOUBLE_EQ(c[0].seconds, 0.5);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[1].kind, engine::ScriptCommand::Kind::PointerDown);
    EXPECT_EQ(c[1].position, engine::Vector2(10, 20));
    // A plain "pointer" means button 0; the digit in "pointer1" selects button 1.
    EXPECT_EQ(c[1].button, 0);
    EXPECT_EQ(c[2].button, 1);
    EXPECT_EQ(c[2].position, engine::Vector2(11.5f, -3.0f));
    EXPECT_EQ(c[3].key, "Space");
    EXPECT_EQ(c[4].kind, engine::ScriptCommand::Kind::KeyUp);
    EXPECT_EQ(c[5].kind, engine::ScriptCommand::Kind::TouchDown);
    EXPECT_EQ(c[5].touch, 9);
    EXPECT_EQ(c[5].position, engine::Vector2(4, 5));
    EXPECT_EQ(c[6].kind, engine::ScriptCommand::Kind::TouchMove);
    EXPECT_EQ(c[6].touch, 0);
    EXPECT_EQ(c[7].kind, engine::ScriptCommand::Kind::TouchUp);
    EXPECT_EQ(c[7].touch, 3);
    EXPECT_EQ(c[7].line, 10);
}

TEST(InputScript, MissingFileIsAnError) {
    engine::InputScript script;
    std::string error;
    EXPECT_FALSE(engine::InputScript::load("/nonexistent/session.txt", script, error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
}

class ScriptPlayerTest : public testing::Test {
protected:
    // Has to come before run(), which reads player. The script is moved into the service, so each
    // call parses a new one.
    void play(const std::string& text) {
        engine::InputScript script;
        std::string error;
        ASSERT_TRUE(engine::InputScript::parse(text, script, error)) << error;
        player = &world.addService<engine::ScriptPlayer>(std::move(script));
    }
    // Steps until the player is done and one frame more; notes the frames with pointer edges.
    void run(int maxFrames = 1000) {
        for (int i = 0; i < maxFrames; ++i) {
            world.step(1.0 / 60.0);
            const auto f = static_cast<int>(world.time().frameCount);
            if (input.pointerWentDown(0)) downFrames.push_back(f);
            if (input.pointerWentUp(0)) upFrames.push_back(f);
            if (input.pointerWentDown(1)) secondaryDownFrames.push_back(f);
            if (input.keyWentDown("Space")) keyFrames.push_back(f);
            // The frame that sets finishedAt skips the else branch, so the loop makes one more
            // step before it returns. That step is needed: commands injected in the player's last
            // frame only show their edges in the one after.
            if (player->finished() && finishedAt < 0) finishedAt = f;
            else if (finishedAt >= 0) return;
        }
    }
    engine::World world;
    // Uses world in its initialiser, so it has to be declared after it.
    engine::Input& input = world.addService<engine::Input>();
    engine::ScriptPlayer* player = nullptr;
    std::vector<int> downFrames, upFrames, secondaryDownFrames, keyFrames;
    int finishedAt = -1;
};

TEST_F(ScriptPlayerTest, CommandsReachTheNextFrameAndWaitsCountGameSeconds) {
    play("pointer down 100 50\nwait 0.1\npointer up 100 50\nwait 0.05\npointer1 down 5 5\nkey down Space\n");
    run();
    // Down injected at the end of frame 1, seen in frame 2; 0.1 s is six frames of 1/60 s.
    EXPECT_EQ(downFrames, std::vector<int>{2});
    // The wait starts in frame 1 and lasts six frames, so the release is injected in frame 7 and
    // read in frame 8.
    EXPECT_EQ(upFrames, std::vector<int>{8});
    // 0.05 s are three more frames: injected in frame 10, read in frame 11. The key has no wait
    // before it and arrives together with the button.
    EXPECT_EQ(secondaryDownFrames, std::vector<int>{11});
    EXPECT_EQ(keyFrames, std::vector<int>{11});
    // The player is done once its last command is injected, one frame before Input shows it.
    EXPECT_EQ(finishedAt, 10);
    EXPECT_TRUE(input.pointerHeld(1));
}

// Only frames with a wheel movement are collected, so a single entry proves both the amount and
// that the wheel returns to zero by itself.
TEST_F(ScriptPlayerTest, AScrollTurnsTheWheelForOneFrame) {
    play("wait 0.05\nscroll 0 -1\nwait 0.05\n");
    std::vector<engine::Vector2> wheel;
    for (int i = 0; i < 12; ++i) {
        world.step(1.0 / 60.0);
        if (input.scrollDelta() != engine::Vector2(0.0f)) wheel.push_back(input.scrollDelta());
    }
    EXPECT_EQ(wheel, (std::vector<engine::Vector2>{{0.0f, -1.0f}})) << "one notch down, in one frame";
}

TEST_F(ScriptPlayerTest, WaitsRunOnTheScaledClockAndOnRealTimeWhilePaused) {
    play("wait 0.1\npointer down 1 1\n");
    world.setTimeScale(0.5);  // 0.1 game seconds take 12 frames
    run();
    // The wait runs from frame 1 to frame 13, where the press is injected, and frame 14 reads it.
    EXPECT_EQ(downFrames, std::vector<int>{14});

    engine::World paused;
    auto& pausedInput = paused.addService<engine::Input>();
    engine::InputScript script;
    std::string error;
    ASSERT_TRUE(engine::InputScript::parse("wait 0.1\npointer down 1 1\n", script, error));
    auto& pausedPlayer = paused.addService<engine::ScriptPlayer>(std::move(script));
    paused.setTimeScale(0.0);
    int frames = 0;
    // The limit of 100 frames keeps the test from hanging if a paused world never finishes the
    // wait.
    while (!pausedInput.pointerWentDown(0) && frames < 100) {
        paused.step(1.0 / 60.0);
        ++frames;
    }
    // Real time gives six frames for 0.1 s as at normal speed: the wait starts in frame 1, the
    // press is injected in frame 7 and read in frame 8.
    EXPECT_EQ(frames, 8);
    EXPECT_TRUE(pausedPlayer.finished());
}

// The callback is set before the first step, so it is in place when the empty script finishes. The
// second step is there to show that finishing is not reported again.
TEST_F(ScriptPlayerTest, ReportsFinishingOnceAndAnEmptyScriptFinishesAtOnce) {
    play("# nothing but a comment\n");
    int calls = 0;
    player->setOnFinished([&] { ++calls; });
    world.step(1.0 / 60.0);
    world.step(1.0 / 60.0);
    EXPECT_TRUE(player->finished());
    EXPECT_EQ(calls, 1);
}

}  // namespace
