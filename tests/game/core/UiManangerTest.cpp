/*
 * Exercises the UI manager's panel life cycle (opening from a template, registration, closing,
 * loss at a scene change) and two pointer helpers that turn raw input on an image into callbacks.
 * The base fixture supplies a canvas, a started manager and one registered template; the derived
 * one adds an image that receives simulated presses. Tests act, step frames so that animation,
 * destruction or input takes effect, then look the panel up again or read what was recorded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/asset/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneDocument.h"
#include "engine/ui/Image.h"
#include "game/core/panels/UIEventListener.h"
#include "game/core/panels/UiBasic.h"
#include "game/core/panels/UiDraEvent.h"
#include "game/core/panels/UiMananger.h"
#include "tests/game/core/RuntimeFixture.h"

namespace {

using ClassEnum::UIType;

// A panel that counts its entry animations and listener removals.
class CountingPanel : public UiBasic {
    ENGINE_COMPONENT(CountingPanel)
public:
    // Replaces the base version instead of extending it, so the count is the number of calls: 1
    // after the first pop-in, 2 after the replay.
    void WaitInfo() override { ++waitInfos; }
    void RemoveEeve() override { ++removeEeves; }
    int waitInfos = 0;
    int removeEeves = 0;
};

// The root is built outside the world and moved into the template, which then owns it. The name
// matters, because childrenNamedLike later searches for it.
std::shared_ptr<const engine::Template> countingTemplate(const std::string& name) {
    auto root = std::make_unique<engine::Object>(name);
    root->addComponent<engine::RectTransform>();
    root->addComponent<CountingPanel>();
    return std::make_shared<engine::Template>(std::move(root));
}

// Looks at direct children only and matches any part of the name, so an instance whose name gained
// a prefix or suffix still counts.
int childrenNamedLike(const engine::Transform& parent, const std::string& part) {
    int n = 0;
    for (int i = 0; i < parent.childCount(); ++i)
        if (parent.child(i)->object().name().find(part) != std::string::npos) ++n;
    return n;
}

class UiManangerTest : public coretest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        canvas = makeCanvas();
        manager = &UiMananger::Get(world);
        manager->onStart();
        // Templates must be registered before OpenUi asks for their key; otherwise the open only
        // logs and leaves no panel.
        ResourceMananger::AddUIPrefab({{UIType::UITaskPanel, countingTemplate("UITaskPanel")}});
        frame();
    }
    // Null means either that nothing is registered under the key or that the panel is of another
    // type, so tests assert on it before use.
    CountingPanel* taskPanel() { return dynamic_cast<CountingPanel*>(manager->GetUibasic(UIType::UITaskPanel)); }

    engine::RectTransform* canvas = nullptr;
    UiMananger* manager = nullptr;
};

TEST_F(UiManangerTest, OpeningTwiceKeepsOnePanelAndReplaysThePopInOnRealTime) {
    world.setTimeScale(0.0);  // a paused battle: the pop-in still plays
    manager->OpenUi(UIType::UITaskPanel);
    CountingPanel* panel = taskPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->UIType, UIType::UITaskPanel);
    EXPECT_EQ(panel->can.get(), &canvas->transform());
    // Read before any frame runs: opening itself sets the scale to zero, and the following ten
    // frames bring it to one.
    EXPECT_EQ(panel->transform().localScale(), engine::Vector3(0.0f));
    EXPECT_EQ(stopFlag, true);
    frames(10);
    EXPECT_EQ(panel->transform().localScale(), engine::Vector3(1.0f));
    EXPECT_EQ(panel->waitInfos, 1);

    // Opened again while still showing: the same instance is reused, its scale drops back to zero,
    // and WaitInfo runs once more.
    manager->OpenUi(UIType::UITaskPanel);
    EXPECT_EQ(taskPanel(), panel);
    EXPECT_EQ(childrenNamedLike(canvas->transform(), "UITaskPanel"), 1);
    EXPECT_EQ(panel->transform().localScale(), engine::Vector3(0.0f));
    frames(10);
    EXPECT_EQ(panel->transform().localScale(), engine::Vector3(1.0f));
    EXPECT_EQ(panel->waitInfos, 2);
}

TEST_F(UiManangerTest, APanelTemplateFromContentOpensAndAKeyWithoutTemplateIsLoggedAndRetried) {
    engine::AssetDatabase db(std::filesystem::path(VORTANE_CONTENT_DIR) / "Resources");
    auto test = db.load<engine::Template>("Tests/TestPanel");
    ASSERT_TRUE(test);
    ResourceMananger::AddUIPrefab({{UIType::UISettingPanel, test}});
    manager->OpenUi(UIType::UISettingPanel);
    UiBasic* panel = manager->GetUibasic(UIType::UISettingPanel);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->object().parent(), &canvas->object());
    EXPECT_EQ(canvas->transform().child(canvas->transform().childCount() - 1), &panel->transform());

    // Capturing starts after the successful open, so the lines found below come from the failing
    // one.
    engine::LogCapture log;
    manager->OpenUi(UIType::UIThanksPanel);
    EXPECT_TRUE(log.contains("未包含此ui对象"));
    EXPECT_TRUE(log.contains("获取面板失败  面板====>UIThanksPanel"));
    EXPECT_EQ(manager->GetUibasic(UIType::UIThanksPanel), nullptr);
    // A failed open leaves no lasting mark on the key: once a template is added, the same call
    // succeeds.
    ResourceMananger::AddUIPrefab({{UIType::UIThanksPanel, countingTemplate("UIThanksPanel")}});
    manager->OpenUi(UIType::UIThanksPanel);
    EXPECT_NE(manager->GetUibasic(UIType::UIThanksPanel), nullptr);
}

TEST_F(UiManangerTest, TheFirstRegistrationWinsAndASecondPanelGoingAwayLeavesIt) {
    auto* first = world.createObject("Menu", &canvas->transform())->addComponent<CountingPanel>();
    auto* second = world.createObject("Menu2", &canvas->transform())->addComponent<CountingPanel>();
    manager->AddPanel(UIType::UiMainPanel, first);
    // A taken key keeps its first panel; the later registration is ignored rather than replacing
    // it.
    manager->AddPanel(UIType::UiMainPanel, second);
    EXPECT_EQ(manager->GetUibasic(UIType::UiMainPanel), first);

    // The panel going away must clear the key only if it is the registered one, so the
    // unregistered one is destroyed first.
    world.destroy(&second->object());
    frame();
    EXPECT_EQ(manager->GetUibasic(UIType::UiMainPanel), first);
    world.destroy(&first->object());
    frame();
    EXPECT_EQ(manager->GetUibasic(UIType::UiMainPanel), nullptr);
}

TEST_F(UiManangerTest, CloseRunsEachCallbackOnceInOrderAndClosePanelRunsNone) {
    manager->OpenUi(UIType::UITaskPanel);
    UiBasic* panel = taskPanel();
    ASSERT_NE(panel, nullptr);
    std::vector<std::string> calls;
    panel->GetcloseInserEvent([&] { calls.push_back("a"); });
    // This callback adds another while the close is running. The new one must wait: the first
    // close gives a and b, the second adds c, and the third adds nothing.
    panel->GetcloseInserEvent([&] {
        calls.push_back("b");
        panel->GetcloseInserEvent([&] { calls.push_back("c"); });  // for the next close
    });
    EXPECT_EQ(panel->GetcloseInserEvent().size(), 2u);

    panel->Close();
    EXPECT_FALSE(panel->object().activeSelf());
    EXPECT_EQ(stopFlag, false);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    // The panel is already inactive here, yet closing it still runs the callback that was waiting.
    panel->Close();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
    panel->Close();
    EXPECT_EQ(calls.size(), 3u);

    manager->OpenUi(UIType::UITaskPanel);
    EXPECT_TRUE(panel->object().activeSelf());
    // Shows the difference from Close: ClosePanel hides the panel without running d, so the count
    // stays at 3.
    panel->GetcloseInserEvent([&] { calls.push_back("d"); });
    manager->ClosePanel(UIType::UITaskPanel);
    EXPECT_FALSE(panel->object().activeSelf());
    EXPECT_EQ(stopFlag, true);  // left alone
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(manager->GetUibasic(UIType::UITaskPanel), panel);  // still registered
}

TEST_F(UiManangerTest, APanelDestroyedByASceneChangeIsGoneAndTheNextOpenMakesAFreshOne) {
    manager->OpenUi(UIType::UITaskPanel);
    CountingPanel* old = taskPanel();
    ASSERT_NE(old, nullptr);
    // The handle turns false once its panel is destroyed, whereas the raw pointer would dangle and
    // must not be followed after the scene change.
    engine::Handle<CountingPanel> oldHandle(old);
    engine::SceneDocument next{"Next", engine::Json::parse(R"({"objects": [
        {"name": "Canvas2", "tag": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}]}]})")};
    ASSERT_TRUE(world.replaceScene(next));
    frame();
    EXPECT_FALSE(oldHandle);
    EXPECT_EQ(manager->GetUibasic(UIType::UITaskPanel), nullptr);
    EXPECT_EQ(&UiMananger::Get(world), manager);  // the manager itself survives

    manager->OpenUi(UIType::UITaskPanel);
    CountingPanel* fresh = taskPanel();
    ASSERT_NE(fresh, nullptr);
    // The parent is looked up by name because the fixture's canvas pointer was set for the
    // replaced scene.
    EXPECT_EQ(fresh->object().parent(), world.find("Canvas2"));
}

// A 100 x 100 image in the middle of the screen (x 450..550, y 200..300).
class PointerHelpersTest : public UiManangerTest {
protected:
    void SetUp() override {
        UiManangerTest::SetUp();
        auto* rt = engine::RectTransform::create(world, "Button", canvas);
        rt->setSizeDelta({100.0f, 100.0f});
        image = rt->object().addComponent<engine::Image>();
        // Switched off so the tap test can show that UiDraEvent::Get switches it on.
        image->setRaycastTarget(false);
        frame();
    }
    // A press at (500, 250) and, in the next frame, a move by `dx` and the release.
    void tapMoving(float dx) {
        input->pointerDown(500.0f, 250.0f);
        frame();
        input->pointerMove(500.0f + dx, 250.0f);
        input->pointerUp(500.0f + dx, 250.0f);
        frame();
    }
    engine::Image* image = nullptr;
};

TEST_F(PointerHelpersTest, AUiDraEventTapAllowsOnePixelOfSidewaysMovement) {
    UiDraEvent& tap = UiDraEvent::Get(image->object());
    EXPECT_TRUE(image->raycastTarget());
    EXPECT_EQ(&UiDraEvent::Get(image->object()), &tap);
    std::vector<float> dirs;
    tap.OnUiClik.add([&](engine::Object* o, float dir) {
        EXPECT_EQ(o, &image->object());
        dirs.push_back(dir);
    });
    // The marker 99 would spoil the comparison in every case, so this also checks that the
    // end-of-drag event stays silent, even for rejected taps.
    tap.OnUiEndDrg.add([&](engine::Object*, float) { dirs.push_back(99.0f); });
    struct Case {
        float dx;
        bool taps;
    };
    // The limit includes exactly 1 pixel either way. A move of 1.5 ends at x 501.5, still well
    // inside the image, so the distance rejects the tap, not leaving the image.
    for (Case c : {Case{1.0f, true}, Case{1.5f, false}, Case{-1.0f, true}, Case{-1.5f, false}, Case{0.0f, true}}) {
        dirs.clear();
        tapMoving(c.dx);
        EXPECT_EQ(dirs, c.taps ? std::vector<float>{c.dx} : std::vector<float>{}) << "moved " << c.dx;
    }
}

TEST_F(PointerHelpersTest, AUIEventListenerCallsItsListsWithItsObjectAndClearDropsEveryClickHandler) {
    UIEventListener& listener = UIEventListener::Get(image->object());
    std::vector<std::string> calls;
    for (int i = 0; i < 3; ++i) {
        // Without this, three handlers would pile up and one tap would record the click three
        // times. The down and up handlers are added after the last Clear.
        listener.Clear();
        listener.OnClick.add([&](engine::Object* o) { calls.push_back("click " + o->name()); });
    }
    listener.OnMouseDown.add([&](engine::Object*) { calls.push_back("down"); });
    listener.OnMouseUp.add([&](engine::Object*) { calls.push_back("up"); });
    tapMoving(0.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"down", "up", "click Button"}));
}

}  // namespace
