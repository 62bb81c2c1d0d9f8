#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/visual/ParticleSystem.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::ParticleSystem;
using engine::UiSystem;
using uitest::Vector2;

class UiSystemTest : public uitest::UiFixture {
protected:
    // What the draw list holds, by object name, back to front.
    std::vector<std::string> drawn() const {
        std::vector<std::string> names;
        for (const engine::UiDrawItem& item : ui->drawList()) {
            if (const engine::Graphic* g = item.graphic.get()) names.push_back(g->object().name());
            else if (const ParticleSystem* p = item.particles.get()) names.push_back("fx:" + p->object().name());
        }
        return names;
    }
    const engine::UiDrawItem* itemFor(const engine::Component* c) const {
        for (const engine::UiDrawItem& item : ui->drawList())
            if (item.graphic.get() == c || item.particles.get() == c) return &item;
        return nullptr;
    }
};

// Effects under a canvas (on a UI object, or on plain objects below one) take their place in the
// draw order with the group alpha and mask clip above them, and never catch the pointer.
TEST_F(UiSystemTest, ParticleSystemsUnderACanvasAreListedInDrawOrder) {
    auto* canvas = makeCanvas();
    auto* panel = makeImage(rectOf(canvas), "Panel", {0, 0}, {400, 300});
    panel->object().addComponent<engine::CanvasGroup>()->setAlpha(0.5f);
    panel->object().addComponent<engine::RectMask>();
    engine::Object* loose = world.createObject("Loose", &panel->object().transform());
    engine::Object* spark = world.createObject("Spark", &loose->transform());
    auto* sparkFx = spark->addComponent<ParticleSystem>();
    auto* burst = makeRect(rectOf(panel), "Burst", {50, 0}, {10, 10});
    auto* burstFx = burst->object().addComponent<ParticleSystem>();
    makeImage(rectOf(panel), "After", {-100, 0}, {50, 50});
    engine::Object* world3d = world.createObject("Smoke");
    auto* smokeFx = world3d->addComponent<ParticleSystem>();
    frame();

    EXPECT_EQ(drawn(), (std::vector<std::string>{"Panel", "fx:Spark", "fx:Burst", "After"}));
    const engine::UiDrawItem* fx = itemFor(burstFx);
    ASSERT_TRUE(fx);
    EXPECT_FLOAT_EQ(fx->alpha, 0.5f);
    EXPECT_TRUE(fx->clipped);
    EXPECT_EQ(fx->canvas.get(), canvas);
    EXPECT_EQ(hitAt(550, 250), &panel->object()) << "the effect over the panel lets the pointer through";

    EXPECT_TRUE(UiSystem::isUnderCanvas(sparkFx->object()));
    EXPECT_TRUE(UiSystem::isUnderCanvas(burstFx->object()));
    EXPECT_FALSE(UiSystem::isUnderCanvas(smokeFx->object()));

    loose->setActive(false);
    burstFx->setEnabled(false);
    frame();
    EXPECT_EQ(drawn(), (std::vector<std::string>{"Panel", "After"}));

    world.destroy(&burst->object());
    loose->setActive(true);
    frame();
    EXPECT_EQ(drawn(), (std::vector<std::string>{"Panel", "fx:Spark", "After"}));
}

// An effect's particles live in UI world space: a burst on a UI object starts at the object's
// screen position.
TEST_F(UiSystemTest, ParticlesOfAUiEffectStartAtItsScreenPosition) {
    auto* canvas = makeCanvas();
    auto* burst = makeRect(rectOf(canvas), "Burst", {120, -40}, {10, 10});
    auto* fx = burst->object().addComponent<ParticleSystem>();
    fx->burstCount = 5;
    fx->emissionRate = 0;
    fx->startSpeed = 0;
    frame();
    fx->stop(true, engine::ParticleStop::StopEmittingAndClear);
    fx->play();  // after the layout pass has placed the object
    frame();
    ASSERT_GT(fx->particleCount(), 0);
    for (const engine::Particle& p : fx->particles()) {
        EXPECT_FLOAT_EQ(p.position.x, 500 + 120);
        EXPECT_FLOAT_EQ(p.position.y, 250 - 40);
    }
}

}  // namespace
