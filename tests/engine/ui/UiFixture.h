/*
 * Drives the UI through the same input service a game uses and records what reaches the widgets. A
 * press, move or release is handed to Input and the world is stepped one frame, so a test can
 * check the result as soon as the helper returns. Probes attached to widgets append to one journal
 * owned by the fixture, which keeps events of different objects in the order they came. Tests
 * build a canvas first, hang rects and images below it, and then send pointers in screen pixels.
 */
#pragma once
// A world with the UI services, a screen of a chosen size and helpers to build widgets in canvas
// units. With the default canvas (reference = screen, constant scale 1) canvas units are pixels
// and the canvas's local origin is the centre of the screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

using engine::Vector2;

// Writes "<label>.<event>" to a shared journal for every pointer event it gets.
class Probe final : public engine::Component,
                    public engine::PointerDownHandler,
                    public engine::PointerUpHandler,
                    public engine::PointerClickHandler,
                    public engine::PointerEnterHandler,
                    public engine::PointerExitHandler,
                    public engine::BeginDragHandler,
                    public engine::DragHandler,
                    public engine::EndDragHandler,
                    public engine::DropHandler {
    ENGINE_COMPONENT(Probe)
public:
    std::string label = "probe";
    // Not owned. While it is null, events are handled but nothing is written.
    std::vector<std::string>* journal = nullptr;
    // Sum of the deltas of all drag events, counted even when logDrags is off. Moves from (600,
    // 250) to (650, 250) and on to (700, 270) add (50, 0) and (50, 20), giving (100, 20).
    Vector2 dragSum{0.0f};
    // Turn off to keep one line per move out of the journal; begin, end and drop are still
    // written.
    bool logDrags = true;

    void onPointerDown(engine::PointerEvent&) override { say("down"); }
    void onPointerUp(engine::PointerEvent&) override { say("up"); }
    void onPointerClick(engine::PointerEvent&) override { say("click"); }
    void onPointerEnter(engine::PointerEvent&) override { say("enter"); }
    void onPointerExit(engine::PointerEvent&) override { say("exit"); }
    void onBeginDrag(engine::PointerEvent&) override { say("begin"); }
    void onDrag(engine::PointerEvent& e) override {
        dragSum += e.delta;
        if (logDrags) say("drag");
    }
    void onEndDrag(engine::PointerEvent&) override { say("end"); }
    void onDrop(engine::PointerEvent&) override { say("drop"); }

private:
    void say(const char* what) {
        if (journal) journal->push_back(label + "." + what);
    }
};

// Down, up, click, enter and exit only: a button-like target that is no drag target.
class TapProbe final : public engine::Component,
                       public engine::PointerDownHandler,
                       public engine::PointerUpHandler,
                       public engine::PointerClickHandler,
                       public engine::PointerEnterHandler,
                       public engine::PointerExitHandler {
    ENGINE_COMPONENT(TapProbe)
public:
    std::string label = "tap";
    std::vector<std::string>* journal = nullptr;
    // The delta carried by the latest click, zero until there is one.
    Vector2 lastDelta{0.0f};

    void onPointerDown(engine::PointerEvent&) override { say("down"); }
    void onPointerUp(engine::PointerEvent&) override { say("up"); }
    void onPointerClick(engine::PointerEvent& e) override {
        lastDelta = e.delta;
        say("click");
    }
    void onPointerEnter(engine::PointerEvent&) override { say("enter"); }
    void onPointerExit(engine::PointerEvent&) override { say("exit"); }

private:
    void say(const char* what) {
        if (journal) journal->push_back(label + "." + what);
    }
};

class UiFixture : public testing::Test {
protected:
    // The lookups come after install, and input is used unchecked right away, so an Input service
    // must be in the world by then. The 1000x500 screen puts the centre at (500, 250), and the
    // pixel positions in the tests rely on it.
    UiFixture() {
        ui = &engine::UiSystem::install(world);
        input = world.findService<engine::Input>();
        events = world.findService<engine::EventSystem>();
        input->setScreenSize(1000, 500);
    }

    // The scale mode is set explicitly so that widget sizes stay in pixels: a rect centred at
    // (-300, 0) on this canvas is centred at (200, 250) on the screen.
    engine::Canvas* makeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
        auto* rt = engine::RectTransform::create(world, name);
        auto* c = rt->object().addComponent<engine::Canvas>();
        c->setScaleMode(engine::Canvas::ScaleMode::ConstantPixelSize);
        c->setSortOrder(sortOrder);
        return c;
    }
    static engine::RectTransform* rectOf(engine::Component* c) { return engine::RectTransform::of(c->object()); }

    // A rect centred on `center` (canvas units from the parent's centre) of `size`.
    engine::RectTransform* makeRect(engine::RectTransform* parent, const std::string& name, Vector2 center, Vector2 size) {
        auto* rt = engine::RectTransform::create(world, name, parent);
        // Size delta and anchored position mean plain size and centre only while the anchors meet
        // at the parent's centre and the pivot is in the middle. A test that moves the anchors
        // afterwards changes what both values mean.
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(center);
        return rt;
    }
    // The image sits on the same object as its rect, so rectOf(image) can be the parent of further
    // widgets.
    engine::Image* makeImage(engine::RectTransform* parent, const std::string& name, Vector2 center, Vector2 size) {
        return makeRect(parent, name, center, size)->object().addComponent<engine::Image>();
    }
    // Label and journal are set before the next frame, so the first event is already recorded
    // under the right name. Give probes in one test different labels, or their lines cannot be
    // told apart.
    Probe* probe(engine::Component* on, const std::string& label) {
        auto* p = on->object().addComponent<Probe>();
        p->label = label;
        p->journal = &journal;
        return p;
    }

    TapProbe* tapProbe(engine::Component* on, const std::string& label) {
        auto* p = on->object().addComponent<TapProbe>();
        p->label = label;
        p->journal = &journal;
        return p;
    }

    // One step is 1/60 s, so a scripted wait of 0.05 s spans about three frames.
    void frame() { world.step(1.0 / 60.0); }
    // Screen pixels, origin bottom-left.
    void press(float x, float y, int button = 0) { input->pointerDown(x, y, button); frame(); }
    void moveTo(float x, float y) { input->pointerMove(x, y); frame(); }
    void release(float x, float y, int button = 0) { input->pointerUp(x, y, button); frame(); }
    // Down and up fall in separate frames, so the press is fully handled before the release
    // arrives.
    void tap(float x, float y) { press(x, y); release(x, y); }
    // Asks the UI directly, without Input, so no event is sent and the journal stays as it is.
    // Null means nothing was hit.
    engine::Object* hitAt(float x, float y) {
        engine::UiRaycastHit hit;
        return ui->raycast({x, y}, hit) ? hit.object : nullptr;
    }
    // The journal without hover lines (enter, exit) and the per-move drag lines.
    std::vector<std::string> gestureLines() const {
        std::vector<std::string> out;
        // The dot is part of each suffix, so only the event name counts: "pad.begin" stays, and so
        // would "exit.down" from a probe labelled "exit".
        for (const auto& line : journal)
            if (!line.ends_with(".enter") && !line.ends_with(".exit") && !line.ends_with(".drag")) out.push_back(line);
        return out;
    }

    // Holds the services that the three pointers below refer to; they are usable only as long as
    // it lives.
    engine::World world;
    engine::UiSystem* ui = nullptr;
    engine::Input* input = nullptr;
    engine::EventSystem* events = nullptr;
    // Grows through the whole test; clear it between phases to compare only the new lines.
    std::vector<std::string> journal;
};

}  // namespace uitest
