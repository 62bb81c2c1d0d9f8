#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"

namespace {

std::vector<std::string> calls;

struct Recorder final : engine::WorldService {
    explicit Recorder(std::string name) : name(std::move(name)) {}
    void beforeUpdate(engine::World&) override { calls.push_back(name + ".beforeUpdate"); }
    void afterUpdate(engine::World&) override { calls.push_back(name + ".afterUpdate"); }
    std::string name;
};

// Adds services from inside a hook, as a service made on first use does when a component asks
// for it during the frame.
struct Spawner final : engine::WorldService {
    void beforeUpdate(engine::World& w) override {
        if (spawned) return;
        spawned = true;
        for (int i = 0; i < 16; ++i) w.addService<engine::WorldService>();  // makes the list reallocate
        w.addService<Recorder>("late");
    }
    bool spawned = false;
};

TEST(WorldServiceTest, AServiceAddedDuringAHookJoinsThatPassWithoutBreakingTheWalk) {
    calls.clear();
    engine::World world;
    world.addService<Spawner>();
    world.addService<Recorder>("early");  // walked after the spawner, over the grown list
    world.step(1.0 / 60.0);
    const std::vector<std::string> expected = {"early.beforeUpdate", "late.beforeUpdate", "early.afterUpdate",
                                               "late.afterUpdate"};
    EXPECT_EQ(calls, expected);
}

// An interface with a default and a replacement, as the game's services are.
struct Greeter : engine::WorldService {
    virtual std::string greet() const { return "default"; }
};
struct LoudGreeter final : Greeter {
    explicit LoudGreeter(std::string word) : word(std::move(word)) {}
    std::string greet() const override { return word; }
    void beforeUpdate(engine::World&) override { calls.push_back(word + ".beforeUpdate"); }
    std::string word;
};

TEST(WorldServiceTest, AServiceAddedUnderItsInterfaceIsFoundThereAndTheLatestAddWins) {
    calls.clear();
    engine::World world;
    EXPECT_EQ(world.findService<Greeter>(), nullptr);
    LoudGreeter& first = world.addServiceAs<Greeter, LoudGreeter>("first");
    ASSERT_EQ(world.findService<Greeter>(), &first);
    EXPECT_EQ(world.findService<LoudGreeter>(), &first) << "also found under its own type";
    LoudGreeter& second = world.addServiceAs<Greeter, LoudGreeter>("second");
    ASSERT_NE(world.findService<Greeter>(), nullptr);
    EXPECT_EQ(world.findService<Greeter>()->greet(), "second");
    world.step(1.0 / 60.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"first.beforeUpdate", "second.beforeUpdate"}))
        << "both stay in the frame; the replaced one is not dropped";
    EXPECT_EQ(&second, world.findService<LoudGreeter>());
}

}  // namespace
