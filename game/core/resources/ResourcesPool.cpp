/*
 * Recycles projectile objects of two kinds, so that a shot normally reuses an existing object.
 * Each kind has a free list of objects ready to hand out and an entry in bulletDic recording every
 * copy made. GetBullet takes an object off the free list, making a new batch when no live one is
 * left, and AddBulletObj puts it back. SetBulletParent reclaims all live copies at once by way of
 * bulletDic. Lists hold handles, so objects destroyed elsewhere are detected and skipped.
 */
#include "game/core/resources/ResourcesPool.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/core/resources/Resource.h"

engine::Handle<ResourcesPool> ResourcesPool::_instance;

namespace {

// Destroyed, or destroyed at the end of this frame: never to be handed out.
bool isGone(const engine::Handle<engine::Object>& h) {
    const engine::Object* o = h.get();
    return !o || o->destroyQueued();
}

const char* kindName(ClassEnum::BulletType type) {
    switch (type) {
        case ClassEnum::BulletType::Bullet: return "Bullet";
        case ClassEnum::BulletType::HuoJian: return "HuoJian";
    }
    // Reached only by a value outside the listed members, such as one cast from a number.
    return "?";
}

}  // namespace

// Returns the current pool, or builds a new one when none exists or when the component or its
// object is queued for destruction. A replacement starts with empty lists.
ResourcesPool& ResourcesPool::Get(engine::World& world) {
    if (ResourcesPool* pool = _instance.get(); pool && !pool->destroyQueued() && !pool->object().destroyQueued())
        return *pool;
    engine::Object* holder = world.createObject("ResourcesPool");
    ResourcesPool* pool = holder->addComponent<ResourcesPool>();
    _instance = pool;
    return *pool;
}

// The templates are read from the holder just once, here, so a holder created later does not
// supply this pool.
void ResourcesPool::onCreated() {
    world().keepAcrossLoads(&object());
    // The templates come from the resource holder, which start-up creates before any battle. A
    // pool without them would hand out no projectile, so no shot would ever deal damage: say so.
    Resource* holder = Resource::Get();
    if (holder) {
        bulletpreffb = holder->bulletPrefab;
        HuoJianBulletPfb = holder->HuoJianPrefab;
    }
    // Only the first missing item is named: with both templates absent, the line mentions the
    // bullet template alone.
    if (!bulletpreffb || !HuoJianBulletPfb)
        engine::log::error(engine::log::concat("ResourcesPool: the resource holder has no ",
                                               !holder ? "templates at all (it does not exist)"
                                               : !bulletpreffb ? "bullet template (bulletPrefab)"
                                                               : "rocket template (HuoJianPrefab)",
                                               "; those projectiles can't be made"));
}

std::vector<engine::Handle<engine::Object>>* ResourcesPool::freeListOf(ClassEnum::BulletType type) {
    switch (type) {
        case ClassEnum::BulletType::Bullet: return &bulletList;
        case ClassEnum::BulletType::HuoJian: return &HuoJianBulletList;
    }
    return nullptr;
}

// The const_cast lets this share freeListOf's switch; the list is only read. kNone is static so
// that the returned reference stays valid for an unknown kind.
const std::vector<engine::Handle<engine::Object>>& ResourcesPool::freeList(ClassEnum::BulletType type) const {
    static const std::vector<engine::Handle<engine::Object>> kNone;
    const auto* list = const_cast<ResourcesPool*>(this)->freeListOf(type);
    return list ? *list : kNone;
}

// Uses find because operator[] would insert an entry and can't be called on a const map. The list
// may still hold handles of destroyed objects.
const std::vector<engine::Handle<engine::Object>>& ResourcesPool::madeList(ClassEnum::BulletType type) const {
    static const std::vector<engine::Handle<engine::Object>> kNone;
    auto it = bulletDic.find(type);
    return it == bulletDic.end() ? kNone : it->second;
}

// Adds kBatch copies to the end of the free list; GetBullet relies on that order to find the first
// new one.
void ResourcesPool::preload(ClassEnum::BulletType type) {
    const std::shared_ptr<const engine::Template>& source =
        type == ClassEnum::BulletType::Bullet ? bulletpreffb : HuoJianBulletPfb;
    auto* free = freeListOf(type);
    // Must come before `source` is used, since the choice above treats every kind other than
    // Bullet as HuoJian.
    if (!free) return;
    if (!source) {
        engine::log::error(engine::log::concat("ResourcesPool: no template for ", kindName(type),
                                               " projectiles; nothing made"));
        return;
    }
    const engine::Transform& placement = source->root().transform();
    for (int i = 0; i < kBatch; ++i) {
        // The template's own placement becomes the copy's world placement under the pool.
        engine::Object* copy = world().instantiate(source->root(), placement.localPosition(),
                                                   placement.localRotation(), &transform());
        // Copies wait inactive. GetBullet does not activate them, so that is left to whoever takes
        // one.
        copy->setActive(false);
        free->push_back(copy);
        // This record stays when the copy leaves the free list, which is how SetBulletParent can
        // find copies in use.
        bulletDic[type].push_back(copy);
    }
}

void ResourcesPool::PreLoadPredab() { preload(ClassEnum::BulletType::Bullet); }

void ResourcesPool::PreLoadHuoJianListPredab() { preload(ClassEnum::BulletType::HuoJian); }

// The object returned is no longer on the free list, so it can't be handed out twice until it is
// given back. Null means an unknown kind or no template.
engine::Object* ResourcesPool::GetBullet(ClassEnum::BulletType type) {
    auto* free = freeListOf(type);
    if (!free) return nullptr;
    for (auto it = free->begin(); it != free->end(); ++it) {
        if (isGone(*it)) continue;
        // Read before the erase, which invalidates the iterator.
        engine::Object* found = it->get();
        free->erase(it);
        return found;
    }
    // Gone handles are skipped, not removed, so the list may not be empty here. With 2 gone
    // handles, firstNew is 2, the batch starts at index 2, and that element is handed out.
    const std::size_t firstNew = free->size();
    preload(type);
    if (free->size() == firstNew) return nullptr;  // no template: logged by preload
    engine::Object* found = (*free)[firstNew].get();
    free->erase(free->begin() + static_cast<std::ptrdiff_t>(firstNew));
    return found;
}

// Only lists the object: it is neither deactivated nor moved under the pool here.
void ResourcesPool::AddBulletObj(engine::Object* obj, ClassEnum::BulletType type) {
    auto* free = freeListOf(type);
    if (!free || !obj) return;
    const engine::Handle<engine::Object> h(obj);
    // A second entry for one object would let two shots receive the same projectile.
    if (std::find(free->begin(), free->end(), h) != free->end()) return;
    free->push_back(h);
}

// Prunes the free list only; bulletDic keeps its handles.
void ResourcesPool::RemoveDesBullet() { std::erase_if(bulletList, isGone); }

void ResourcesPool::RemoveDesHuoJianList() { std::erase_if(HuoJianBulletList, isGone); }

// Takes back every live copy of both kinds, including those in use, without changing whether they
// are active.
void ResourcesPool::SetBulletParent() {
    for (ClassEnum::BulletType type : {ClassEnum::BulletType::Bullet, ClassEnum::BulletType::HuoJian}) {
        auto* free = freeListOf(type);
        for (const engine::Handle<engine::Object>& made : bulletDic[type]) {
            if (isGone(made)) continue;
            made->transform().setParent(&transform(), true);
            // Copies already free are not listed again. If 3 of 10 live copies are out, only those
            // 3 are appended.
            if (std::find(free->begin(), free->end(), made) == free->end()) free->push_back(made);
        }
    }
    IsRecycle = true;
}
