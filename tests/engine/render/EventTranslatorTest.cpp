/*
 * Feeds hand-built SDL events to the translator and checks the platform event that comes back, or
 * that none does. The helper functions fill just the fields a test needs and leave the rest zero.
 * The fixture gives each test its own translator with a surface size set, since positions are
 * scaled and flipped by it. The finger test depends on the order of its calls, because the
 * translator remembers which finger holds which slot.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <SDL.h>

#include <string>

#include "engine/platform/EventTranslator.h"

namespace {

using engine::PlatformEventType;

// The default `which` of 0 stands for an ordinary mouse; passing SDL_TOUCH_MOUSEID marks the event
// as one SDL derived from a touch.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1 from the top left, and not in
// pixels as for the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Only the keycode and repeat flag are filled in; the scancode stays zero, so the expected names
// must come from the keycode.
SDL_Event key(Uint32 type, SDL_Keycode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// SDL puts all window changes under one event type, with the kind in window.event. The data fields
// stay zero, so a size change made here carries no size.
SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class EventTranslatorTest : public testing::Test {
protected:
    // Window size first, then pixel size. Equal sizes keep the scale at 1, so expected positions
    // are plain flips of the input.
    void SetUp() override { translator.setSurfaceSize(1280, 720, 1280, 720); }
    engine::EventTranslator translator;
};

TEST_F(EventTranslatorTest, MouseButtonsArePointersWithOriginAtTheBottomLeft) {
    // Mouse rows are whole pixels, so the flip is 720 - 1 - y: row 0 becomes 719 and row 719
    // becomes 0.
    auto down = translator.translate(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 0));
    ASSERT_TRUE(down);
    EXPECT_EQ(down->type, PlatformEventType::PointerDown);
    EXPECT_EQ(down->pointer, 0);
    EXPECT_EQ(down->position, engine::Vector2(10, 719));  // the top row

    // The right button was never pressed here, yet its release is translated: unlike fingers,
    // mouse buttons need no earlier press.
    auto up = translator.translate(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 0, 719));
    ASSERT_TRUE(up);
    EXPECT_EQ(up->type, PlatformEventType::PointerUp);
    EXPECT_EQ(up->pointer, 1);
    EXPECT_EQ(up->position, engine::Vector2(0, 0));  // the bottom row

    // A button without a pointer number gives an empty result.
    EXPECT_FALSE(translator.translate(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 5, 5)));
    // The mouse events SDL makes up for touches are dropped: the touch events carry them.
    EXPECT_FALSE(translator.translate(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID)));
}

TEST_F(EventTranslatorTest, WheelScrollsWithThePointerPosition) {
    // Only preciseY is set, so the amount must be read from it and not from the whole-number y.
    // The flipped direction turns 1 into -1, and the position is 719 - 20 = 699.
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1.0f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // "natural" scrolling reports it reversed
    wheel.wheel.mouseX = 30;
    wheel.wheel.mouseY = 20;
    auto e = translator.translate(wheel);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->type, PlatformEventType::PointerScroll);
    EXPECT_EQ(e->scroll, engine::Vector2(0, -1));
    EXPECT_EQ(e->position, engine::Vector2(30, 699));
}

TEST_F(EventTranslatorTest, HighDensityDisplayScalesWindowCoordinatesToPixels) {
    // The factor is 1280 / 640 = 2, so x 100 becomes 200. Scaling has to come before the flip:
    // flipping window row 0 first would give 359 * 2 = 718, not 719.
    translator.setSurfaceSize(640, 360, 1280, 720);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 100;
    move.motion.y = 0;
    auto e = translator.translate(move);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->type, PlatformEventType::PointerMove);
    EXPECT_EQ(e->position, engine::Vector2(200, 719));
}

TEST_F(EventTranslatorTest, FingersTakeTheLowestFreeSlotAndGiveItBackOnRelease) {
    // x is 0.5 * 1280 = 640. The flip for fingers is (1 - y) * 720 without the mouse's minus one,
    // so the top edge is 720 and the bottom edge 0.
    auto a = translator.translate(finger(SDL_FINGERDOWN, 501, 0.5f, 0.0f));
    auto b = translator.translate(finger(SDL_FINGERDOWN, 502, 0.25f, 1.0f));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->type, PlatformEventType::TouchDown);
    EXPECT_EQ(a->pointer, 0);
    EXPECT_EQ(b->pointer, 1);
    EXPECT_EQ(a->position, engine::Vector2(640, 720));
    EXPECT_EQ(b->position, engine::Vector2(320, 0));

    auto moved = translator.translate(finger(SDL_FINGERMOTION, 502, 0.5f, 0.5f));
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->pointer, 1);
    // The release still reports slot 0 and only then frees it; finger 502 keeps slot 1 throughout.
    auto released = translator.translate(finger(SDL_FINGERUP, 501, 0.5f, 0.5f));
    ASSERT_TRUE(released);
    EXPECT_EQ(released->type, PlatformEventType::TouchUp);
    EXPECT_EQ(released->pointer, 0);

    // With slot 1 still held, the new finger gets the freed 0 and not the next unused number, 2.
    auto c = translator.translate(finger(SDL_FINGERDOWN, 503, 0.1f, 0.1f));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->pointer, 0);
    // Motion or release of a finger never seen going down is dropped rather than guessed.
    EXPECT_FALSE(translator.translate(finger(SDL_FINGERMOTION, 999, 0.1f, 0.1f)));
    EXPECT_FALSE(translator.translate(finger(SDL_FINGERUP, 999, 0.1f, 0.1f)));
}

// GoogleTest finds PrintTo through the argument's type and shows the key's name in failures
// instead of the struct's raw bytes.
struct KeyCase {
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
    SDL_Keycode code;
    const char* name;
};

class KeyNameTest : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyNameTest, KeysAreNamedAsTheInputModelExpects) {
    // No surface size is set, as key events carry no position.
    engine::EventTranslator translator;
    auto down = translator.translate(key(SDL_KEYDOWN, GetParam().code));
    ASSERT_TRUE(down);
    EXPECT_EQ(down->type, PlatformEventType::KeyDown);
    EXPECT_EQ(down->key, GetParam().name);
    // The repeat flag is set on the release to show that it is passed through for either key
    // event.
    auto up = translator.translate(key(SDL_KEYUP, GetParam().code, true));
    ASSERT_TRUE(up);
    EXPECT_EQ(up->type, PlatformEventType::KeyUp);
    EXPECT_TRUE(up->repeat);
}

// Tests are named by index because GoogleTest requires unique names made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(EventTranslator, KeyNameTest,
                         testing::Values(KeyCase{SDLK_SPACE, "Space"}, KeyCase{SDLK_a, "A"}, KeyCase{SDLK_w, "W"},
                                         KeyCase{SDLK_LEFT, "Left"}, KeyCase{SDLK_RIGHT, "Right"},
                                         KeyCase{SDLK_UP, "Up"}, KeyCase{SDLK_DOWN, "Down"},
                                         KeyCase{SDLK_ESCAPE, "Escape"}, KeyCase{SDLK_RETURN, "Return"},
                                         KeyCase{SDLK_1, "1"}, KeyCase{SDLK_LSHIFT, "LeftShift"},
                                         KeyCase{SDLK_RCTRL, "RightControl"}, KeyCase{SDLK_MINUS, "Minus"},
                                         KeyCase{SDLK_KP_ENTER, "Enter"}, KeyCase{SDLK_F5, "F5"}),
                         [](const auto& info) { return std::string("Key") + std::to_string(info.index); });

TEST_F(EventTranslatorTest, WindowEventsBecomeLifecycleEvents) {
    const std::pair<Uint8, PlatformEventType> cases[] = {
        {SDL_WINDOWEVENT_MINIMIZED, PlatformEventType::WindowMinimized},
        {SDL_WINDOWEVENT_RESTORED, PlatformEventType::WindowRestored},
        {SDL_WINDOWEVENT_FOCUS_LOST, PlatformEventType::FocusLost},
        {SDL_WINDOWEVENT_FOCUS_GAINED, PlatformEventType::FocusGained},
        {SDL_WINDOWEVENT_SIZE_CHANGED, PlatformEventType::WindowResized},
    };
    // One translator serves all rows; the expected type's name in the message tells which row
    // failed.
    for (const auto& [sdl, expected] : cases) {
        auto e = translator.translate(windowEvent(sdl));
        ASSERT_TRUE(e) << engine::toString(expected);
        EXPECT_EQ(e->type, expected);
    }
    // Closing the only window is followed by SDL_QUIT; the close itself must not quit twice.
    EXPECT_FALSE(translator.translate(windowEvent(SDL_WINDOWEVENT_CLOSE)));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    auto q = translator.translate(quit);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->type, PlatformEventType::Quit);
}

}  // namespace
