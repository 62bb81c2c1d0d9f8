#pragma once
// ResourcesPool: the projectile pool. The player's bullets and the enemies' bullets and rockets
// are copies of two templates, made 10 at a time, handed out free, given back after their flight
// and, when a battle ends, recalled under the pool so that none is destroyed with the battle scene.
//
// One per process: Get makes it on first use on its own object "ResourcesPool", which is kept
// across scene changes. The pool never shows, places or destroys what it hands out: the taker
// positions and shows a projectile, and hides it again before giving it back with AddBulletObj.

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneDocument.h"
#include "game/core/data/ClassEnumBulletType.h"

namespace engine {
class Object;
class World;
}  // namespace engine

class ResourcesPool final : public engine::Component {
    ENGINE_COMPONENT(ResourcesPool)
public:
    template <class F>
    static void describe(F& f) {
        f.field("bulletpreffb", &ResourcesPool::bulletpreffb);
        f.field("HuoJianBulletPfb", &ResourcesPool::HuoJianBulletPfb);
    }

    // The live pool, made in `world` when there is none (never made, or its object destroyed).
    // Its templates are the two fields below, taken from the resource holder (Resource::Get) when
    // the pool is created; one that is missing there is logged once.
    static ResourcesPool& Get(engine::World& world);

    // A free projectile of the kind, or null for an unknown kind or a kind without a template.
    // Destroyed entries of the free list are skipped (and kept until the next pruning); when no
    // live one is free, 10 more are made and the first of them is handed out.
    engine::Object* GetBullet(ClassEnum::BulletType type);
    // Puts a projectile whose flight has ended back on its kind's free list. One that is already
    // there is ignored, so it can never be handed to two shots.
    void AddBulletObj(engine::Object* obj, ClassEnum::BulletType type);
    // Drop destroyed entries from the bullet / rocket free list; called when a battle starts.
    void RemoveDesBullet();
    void RemoveDesHuoJianList();
    // Recall at the end of a battle: every projectile ever made that still exists goes back under
    // the pool's object (keeping its world placement) and onto its kind's free list. Neither hides
    // nor stops a projectile in flight.
    void SetBulletParent();
    // False until the first recall, true ever after; the return to the menu waits for it.
    bool isRecycle() const { return IsRecycle; }
    // Make 10 copies of the bullet / rocket template under the pool, hidden, free.
    void PreLoadPredab();
    void PreLoadHuoJianListPredab();

    // For inspection: the free list of a kind, and every object made of that kind in order.
    const std::vector<engine::Handle<engine::Object>>& freeList(ClassEnum::BulletType type) const;
    const std::vector<engine::Handle<engine::Object>>& madeList(ClassEnum::BulletType type) const;

    std::shared_ptr<const engine::Template> bulletpreffb;      // the bullet template
    std::shared_ptr<const engine::Template> HuoJianBulletPfb;  // the rocket template

protected:
    void onCreated() override;

private:
    static constexpr int kBatch = 10;

    std::vector<engine::Handle<engine::Object>>* freeListOf(ClassEnum::BulletType type);
    void preload(ClassEnum::BulletType type);

    static engine::Handle<ResourcesPool> _instance;
    std::vector<engine::Handle<engine::Object>> HuoJianBulletList;  // free rockets, in the order they became free
    std::vector<engine::Handle<engine::Object>> bulletList;         // free bullets, likewise
    // Every object the pool ever made, per kind, in order of making; entries stay after destruction.
    std::map<ClassEnum::BulletType, std::vector<engine::Handle<engine::Object>>> bulletDic{
        {ClassEnum::BulletType::Bullet, {}}, {ClassEnum::BulletType::HuoJian, {}}};
    bool IsRecycle = false;
};
