/*
 * Covers how renderers share materials and how a material is read from JSON. Renderers draw with
 * the shared material until one asks for material(), which gives it a copy of its own;
 * drawMaterial() shows which is in use without making one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/visual/MeshRenderer.h"
#include "engine/visual/SpriteRenderer.h"

namespace {

TEST(MaterialTest, ARendererChangesOnlyItsOwnCopyOfASharedMaterial) {
    engine::World world;
    auto shared = std::make_shared<engine::Material>();
    shared->setName("Enemy");
    shared->setMainColor(engine::Color::white());
    auto* a = world.createObject("A")->addComponent<engine::MeshRenderer>();
    auto* b = world.createObject("B")->addComponent<engine::MeshRenderer>();
    a->setSharedMaterial(shared);
    b->setSharedMaterial(shared);

    // The first call makes the copy and the second reuses it, so both changes land on one material
    // and neither reaches b or shared.
    a->material().setMainColor(engine::Color::red());
    a->material().setVector("_Center", {0.5f, 0.25f, 0, 0});
    EXPECT_EQ(a->drawMaterial()->mainColor(), engine::Color::red());
    EXPECT_EQ(b->drawMaterial()->mainColor(), engine::Color::white());
    EXPECT_EQ(shared->mainColor(), engine::Color::white());
    EXPECT_FALSE(shared->hasProperty("_Center"));

    a->setSharedMaterial(shared);  // a new shared material drops the own copy
    EXPECT_FALSE(a->hasOwnMaterial());
    EXPECT_EQ(a->drawMaterial()->mainColor(), engine::Color::white());

    auto* bare = world.createObject("Bare")->addComponent<engine::SpriteRenderer>();
    // Must come before material(), which would create the material and end the null result.
    EXPECT_EQ(bare->drawMaterial(), nullptr);
    EXPECT_EQ(bare->material().mainColor(), engine::Color::white());  // made on first use
}

TEST(MaterialTest, FromJsonReadsEachKindAndSkipsMalformedEntriesWithALogLine) {
    engine::LogCapture logs;
    const auto m = engine::Material::fromJson("Guide", engine::Json::parse(R"({
        "shader": "UI/Hole",
        "colors": {"_Color": "#FF000080", "_Tint": [0, 1, 0], "_Bad": "purple"},
        "floats": {"_Slider": 0.5, "_Bad2": "x"},
        "vectors": {"_Center": [1, 2, 0, 0], "_Short": [1, 2]},
        "textures": {"_MainTex": "Textures/Mask"}
    })"));
    EXPECT_EQ(m->shader(), "UI/Hole");
    // The last two hex digits are alpha: 80 is 128, so 128 / 255, about 0.502.
    EXPECT_NEAR(m->mainColor().a, 128.0f / 255.0f, 1e-3f);
    EXPECT_EQ(m->getColor("_Tint"), engine::Color::green());
    EXPECT_FLOAT_EQ(m->getFloat("_Slider"), 0.5f);
    EXPECT_EQ(m->getVector("_Center"), engine::Vector4(1, 2, 0, 0));
    EXPECT_EQ(m->mainTexture().name, "Textures/Mask");
    // A bad entry costs only itself: its key stays unset and is named in the log, while good
    // neighbours in the same group still load.
    for (const char* bad : {"_Bad", "_Bad2", "_Short"}) {
        EXPECT_FALSE(m->hasProperty(bad)) << bad;
        EXPECT_TRUE(logs.contains(bad)) << bad;
    }
    // Valid JSON that isn't an object still yields a usable default material, not null, plus a log
    // line with its name.
    EXPECT_EQ(engine::Material::fromJson("Broken", engine::Json::parse("[1]"))->mainColor(), engine::Color::white());
    EXPECT_TRUE(logs.contains("'Broken'"));
}

}  // namespace
