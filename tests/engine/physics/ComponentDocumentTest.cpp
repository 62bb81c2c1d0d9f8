/*
 * Loads a scene from JSON and checks that component fields reach the live components, and that
 * instantiating an object copies them. The order matters: component types are registered and the
 * asset resolver is set before the scene is replaced, because the document refers to types and to
 * a material by name. A ray at the end shows that colliders from the document take part in physics
 * without a frame in between.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/World.h"
#include "engine/visual/Camera.h"
#include "engine/visual/MeshRenderer.h"
#include "engine/visual/ParticleSystem.h"
#include "engine/visual/VisualComponents.h"

namespace {

// Hands out one material, "Rust".
class OneMaterial final : public engine::AssetResolver {
public:
    OneMaterial() : rust(std::make_shared<engine::Material>("Unlit")) { rust->setName("Rust"); }
    std::shared_ptr<const engine::Asset> resolve(std::type_index type, std::string_view name) override {
        // Both type and name must match; other requests get null.
        return type == std::type_index(typeid(engine::Material)) && name == "Rust" ? rust : nullptr;
    }
    std::shared_ptr<engine::Material> rust;
};

TEST(ComponentDocumentTest, VisualAndPhysicsComponentsLoadFromDocumentsAndCopyOnInstantiate) {
    engine::registerVisualComponents();
    engine::registerPhysicsComponents();
    // Declared before the world, which is given its address, so it is destroyed after it.
    OneMaterial assets;
    engine::World world;
    world.setAssetResolver(&assets);
    engine::SceneDocument doc;
    doc.name = "Range";
    doc.json = engine::Json::parse(R"({"objects": [
        {"name": "Eye", "tag": "MainCamera", "components": [
            {"type": "Camera", "fields": {"fieldOfView": 45, "cullingMask": 256, "farClipPlane": 500}}]},
        {"name": "Enemy", "layer": 8, "position": [0, 0, 10], "components": [
            {"type": "CapsuleCollider", "fields": {"radius": 0.4, "height": 1.8, "direction": 1, "isTrigger": false}},
            {"type": "MeshRenderer", "fields": {"shape": 2, "material": "Rust"}},
            {"type": "ParticleSystem", "fields": {"playOnAwake": false, "emissionRate": 30, "loop": false}}]}
    ]})");
    ASSERT_TRUE(world.replaceScene(doc));

    engine::Camera* cam = engine::Camera::main(world);
    ASSERT_NE(cam, nullptr);
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 45.0f);
    EXPECT_EQ(cam->cullingMask(), 256);
    EXPECT_FLOAT_EQ(cam->farClipPlane(), 500.0f);

    engine::Object* enemy = world.find("Enemy");
    // The loop checks the loaded enemy and its copy alike, and both must share the same material
    // object.
    for (engine::Object* o : {enemy, world.instantiate(*enemy, {0, 0, 20}, engine::quaternionIdentity())}) {
        auto* body = o->getComponent<engine::CapsuleCollider>();
        ASSERT_NE(body, nullptr);
        EXPECT_FLOAT_EQ(body->radius, 0.4f);
        EXPECT_FLOAT_EQ(body->height, 1.8f);
        auto* mesh = o->getComponent<engine::MeshRenderer>();
        EXPECT_EQ(mesh->shape, engine::PrimitiveMesh::Capsule);
        EXPECT_EQ(mesh->sharedMaterial(), assets.rust);
        auto* fx = o->getComponent<engine::ParticleSystem>();
        EXPECT_FALSE(fx->isPlaying());
        EXPECT_FLOAT_EQ(fx->emissionRate, 30.0f);
    }
    // Loaded colliders are live at once: the aim ray finds the nearer enemy.
    const auto hit = engine::Physics::of(world).raycast({0, 0, 0}, {0, 0, 1}, 1000.0f, 256);
    ASSERT_TRUE(hit.has_value());
    // The enemy stands at 10 with radius 0.4, so its side is at 9.6; the copy at 20 would give
    // 19.6. Mask 256 selects layer 8.
    EXPECT_NEAR(hit->distance, 9.6f, 1e-4f);
}

}  // namespace
