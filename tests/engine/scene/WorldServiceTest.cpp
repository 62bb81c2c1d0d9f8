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

}  // namespace
