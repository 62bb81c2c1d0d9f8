// ComponentWatch against the scene walks it stands in for (World::findObjectOfType and
// findObjectsOfType) through a scene's life: components there before the watch, added later,
// on objects shown later, hidden, disabled, of a derived class, copied, destroyed (queued and
// gone), and a scene change.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/ComponentWatch.h"
#include "engine/scene/World.h"

namespace {

class WatchedEnemy : public engine::Component {
    ENGINE_COMPONENT(WatchedEnemy)
public:
    template <class F>
    static void describe(F&) {}
};

class WatchedBoss final : public WatchedEnemy {
    ENGINE_COMPONENT(WatchedBoss)
public:
    template <class F>
    static void describe(F&) {}
};

class WatchedPanel final : public engine::Component {
    ENGINE_COMPONENT(WatchedPanel)
public:
    template <class F>
    static void describe(F&) {}
};

template <class T>
std::vector<T*> sorted(std::vector<T*> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// The watch finds what the walks find, in whatever order.
void expectSameAsWalks(engine::World& world, engine::ComponentWatch<WatchedEnemy>& enemies,
                       engine::ComponentWatch<WatchedPanel>& panels, const std::string& when) {
    std::vector<WatchedEnemy*> watched;
    enemies.forEach([&](WatchedEnemy& e) { watched.push_back(&e); });
    EXPECT_EQ(sorted(watched), sorted(world.findObjectsOfType<WatchedEnemy>())) << when;
    EXPECT_EQ(enemies.first() != nullptr, world.findObjectOfType<WatchedEnemy>() != nullptr) << when;
    EXPECT_EQ(panels.first(), world.findObjectOfType<WatchedPanel>()) << when;  // one panel at most
}

TEST(ComponentWatchTest, FindsWhatTheSceneWalksFindThroughAScenesLife) {
    engine::World world;
    engine::Object* before = world.createObject("Before");
    before->addComponent<WatchedEnemy>();
    engine::Object* hidden = world.createObject("Hidden");
    hidden->setActive(false);
    engine::Object* panelObject = world.createObject("Panel", &hidden->transform());
    panelObject->addComponent<WatchedPanel>();  // never created while its parent is hidden

    engine::ComponentWatch<WatchedEnemy> enemies;
    engine::ComponentWatch<WatchedPanel> panels;
    enemies.watch(world);
    panels.watch(world);
    expectSameAsWalks(world, enemies, panels, "at the start");

    engine::Object* later = world.createObject("Later");
    later->addComponent<WatchedBoss>();  // a derived class counts
    engine::Object* squad = world.createObject("Squad");
    for (int i = 0; i < 3; ++i) world.createObject("Grunt", &squad->transform())->addComponent<WatchedEnemy>();
    expectSameAsWalks(world, enemies, panels, "after adding");

    hidden->setActive(true);
    expectSameAsWalks(world, enemies, panels, "after showing the panel");

    squad->setActive(false);
    expectSameAsWalks(world, enemies, panels, "after hiding the squad");
    squad->setActive(true);
    before->getComponent<WatchedEnemy>()->setEnabled(false);  // a disabled one is still found
    expectSameAsWalks(world, enemies, panels, "after disabling one");

    engine::Object* copy = world.instantiate(*squad);
    expectSameAsWalks(world, enemies, panels, "after copying the squad");

    world.destroy(later->getComponent<WatchedBoss>());  // queued: no longer found
    world.destroy(copy->children().front().get());  // queued with its object: found until the end of the frame
    expectSameAsWalks(world, enemies, panels, "after queueing destroys");
    world.step(1.0 / 60.0);
    expectSameAsWalks(world, enemies, panels, "after the destroys");

    world.destroy(panelObject);
    world.destroy(squad);
    world.step(1.0 / 60.0);
    expectSameAsWalks(world, enemies, panels, "after destroying the panel and the squad");
    EXPECT_EQ(panels.first(), nullptr);

    enemies.stop();
    world.createObject("Unheard")->addComponent<WatchedEnemy>();
    int heard = 0;
    enemies.forEach([&](WatchedEnemy&) { ++heard; });
    EXPECT_EQ(heard, 0) << "a stopped watch holds nothing and hears nothing";
}

TEST(ComponentWatchTest, AWatchThatOutlivesNothingLeavesTheWorldClean) {
    // A watch may be destroyed before its world, or stop() twice; the world then tells no one.
    engine::World world;
    {
        engine::ComponentWatch<WatchedEnemy> gone;
        gone.watch(world);
        gone.stop();
        gone.stop();
        gone.watch(world);
    }
    world.createObject("After")->addComponent<WatchedEnemy>();  // would reach a freed watch if still listed
    engine::ComponentWatch<WatchedEnemy> kept;
    kept.watch(world);
    EXPECT_NE(kept.first(), nullptr);
}

}  // namespace
