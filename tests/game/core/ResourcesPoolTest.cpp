/*
 * Checks the pool that lends out projectile objects and takes them back. For each kind the pool
 * keeps a register of every copy it made and a list of the free ones; GetBullet takes from the
 * free list and makes ten more copies when it finds none, and AddBulletObj returns one.
 * SetBulletParent recalls all surviving copies at once, and RemoveDesBullet drops destroyed ones
 * from the free list. The first fixture sets the templates directly, while the second lets the
 * pool take them from a Resource holder, which must exist first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/World.h"
#include "game/core/resources/Resource.h"
#include "game/core/resources/ResourcesPool.h"
#include "tests/game/core/RuntimeFixture.h"

namespace {

using ClassEnum::BulletType;

// The position is set on the root so that a test can tell whether a copy keeps the template's
// place in the world.
std::shared_ptr<const engine::Template> projectileTemplate(const std::string& name, engine::Vector3 position) {
    auto root = std::make_unique<engine::Object>(name);
    root->transform().setLocalPosition(position);
    return std::make_shared<engine::Template>(std::move(root));
}

// Counts how often an object is in a list, not just whether it is, since a double entry would let
// two shots share one projectile.
int countOf(const std::vector<engine::Handle<engine::Object>>& list, const engine::Object* o) {
    return static_cast<int>(std::count(list.begin(), list.end(), engine::Handle<engine::Object>(o)));
}

// No resource holder exists in this world, so the templates are assigned by hand once the pool is
// there.
class ResourcesPoolTest : public testing::Test {
protected:
    void SetUp() override {
        pool = &ResourcesPool::Get(world);
        pool->bulletpreffb = projectileTemplate("Bullet", {1.0f, 2.0f, 3.0f});
        pool->HuoJianBulletPfb = projectileTemplate("HuoJian", {0.0f, 0.0f, 0.0f});
    }
    void frame() { world.step(1.0 / 60.0); }

    engine::World world;
    ResourcesPool* pool = nullptr;
};

TEST_F(ResourcesPoolTest, IsOnePoolKeptAcrossSceneChanges) {
    // The new scene is empty, so the pool can only be found at the same address if it outlives the
    // scene it was made in.
    engine::SceneDocument next{"Next", engine::Json::parse(R"({"objects": []})")};
    world.replaceScene(next);
    frame();
    EXPECT_EQ(&ResourcesPool::Get(world), pool);
    EXPECT_EQ(pool->object().name(), "ResourcesPool");
}

TEST_F(ResourcesPoolTest, GrowsByTenHiddenCopiesUnderThePoolOnlyWhenNoneIsFree) {
    // Moving the pool away from the origin tells world and local placement apart: a copy placed
    // relative to the pool would be at (11, 2, 3) and not (1, 2, 3).
    pool->transform().setPosition({10.0f, 0.0f, 0.0f});
    engine::Object* first = pool->GetBullet(BulletType::Bullet);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(pool->madeList(BulletType::Bullet).size(), 10u);
    EXPECT_EQ(pool->freeList(BulletType::Bullet).size(), 9u);
    EXPECT_EQ(pool->madeList(BulletType::Bullet).front().get(), first);
    EXPECT_EQ(first->parent(), &pool->object());
    EXPECT_FALSE(first->activeSelf());  // the taker shows it
    EXPECT_EQ(first->transform().position(), engine::Vector3(1.0f, 2.0f, 3.0f));  // the template's, in the world
    EXPECT_TRUE(pool->madeList(BulletType::HuoJian).empty());

    // Takes the remaining nine, which empties the free list without making more; only the eleventh
    // request adds the second ten, leaving nine free again.
    for (int i = 0; i < 9; ++i) ASSERT_NE(pool->GetBullet(BulletType::Bullet), nullptr);
    EXPECT_EQ(pool->madeList(BulletType::Bullet).size(), 10u);
    engine::Object* eleventh = pool->GetBullet(BulletType::Bullet);
    EXPECT_EQ(pool->madeList(BulletType::Bullet).size(), 20u);
    EXPECT_EQ(pool->freeList(BulletType::Bullet).size(), 9u);
    EXPECT_EQ(pool->madeList(BulletType::Bullet)[10].get(), eleventh);
}

TEST_F(ResourcesPoolTest, DestroyedFreeEntriesAreSkippedAndKeptUntilPruned) {
    pool->GetBullet(BulletType::Bullet);
    // A reference, not a copy, so the later checks see the list as the pool changes it.
    const auto& free = pool->freeList(BulletType::Bullet);
    engine::Object* doomed = free[0].get();
    engine::Object* next = free[1].get();
    world.destroy(doomed);
    // The destroyed object's handle reads as null after this step, while its entry stays in the
    // list.
    frame();

    EXPECT_EQ(pool->GetBullet(BulletType::Bullet), next);
    // Nine entries were free after the first take. The dead one is passed over and the next is
    // removed, leaving eight, and pruning then brings it to seven.
    EXPECT_EQ(free.size(), 8u);
    EXPECT_EQ(free[0].get(), nullptr);  // still listed
    pool->RemoveDesBullet();
    EXPECT_EQ(free.size(), 7u);
    EXPECT_EQ(pool->madeList(BulletType::Bullet).size(), 10u);  // the register keeps it
}

TEST_F(ResourcesPoolTest, AProjectileGivenBackTwiceIsFreeOnceSoNoTwoShotsShareIt) {
    engine::Object* shot = pool->GetBullet(BulletType::Bullet);
    pool->AddBulletObj(shot, BulletType::Bullet);
    pool->AddBulletObj(shot, BulletType::Bullet);
    EXPECT_EQ(countOf(pool->freeList(BulletType::Bullet), shot), 1);
    EXPECT_EQ(pool->freeList(BulletType::Bullet).size(), 10u);

    // A null object and a kind outside the enum are both ignored on return, and asking for such a
    // kind gives null.
    pool->AddBulletObj(nullptr, BulletType::Bullet);
    pool->AddBulletObj(shot, static_cast<BulletType>(7));
    EXPECT_EQ(pool->freeList(BulletType::Bullet).size(), 10u);
    EXPECT_EQ(pool->GetBullet(static_cast<BulletType>(7)), nullptr);
}

TEST_F(ResourcesPoolTest, RecallBringsEverySurvivorBackUnderThePoolOntoItsOwnFreeListOnce) {
    // The gun stands away from the origin, and parenting with false keeps the local position, so a
    // shot's place in the world depends on the gun until the recall moves it.
    engine::Object* gun = world.createObject("Gun");
    gun->transform().setPosition({0.0f, 5.0f, 0.0f});
    engine::Object* flying = pool->GetBullet(BulletType::Bullet);
    flying->transform().setParent(&gun->transform(), false);
    engine::Object* returned = pool->GetBullet(BulletType::Bullet);
    pool->AddBulletObj(returned, BulletType::Bullet);
    engine::Object* lost = pool->GetBullet(BulletType::Bullet);
    lost->transform().setParent(&gun->transform(), false);
    world.destroy(lost);
    engine::Object* rocket = pool->GetBullet(BulletType::HuoJian);
    rocket->transform().setParent(&gun->transform(), false);
    frame();

    EXPECT_FALSE(pool->isRecycle());
    // Noted before the recall, which changes the parent but must leave the projectile where it is
    // in the world.
    const engine::Vector3 flyingAt = flying->transform().position();
    pool->SetBulletParent();
    EXPECT_TRUE(pool->isRecycle());

    const auto& bullets = pool->freeList(BulletType::Bullet);
    const auto& rockets = pool->freeList(BulletType::HuoJian);
    EXPECT_EQ(flying->parent(), &pool->object());
    EXPECT_EQ(flying->transform().position(), flyingAt);
    EXPECT_EQ(countOf(bullets, flying), 1);
    EXPECT_EQ(countOf(bullets, returned), 1);
    EXPECT_EQ(countOf(rockets, rocket), 1);
    EXPECT_EQ(countOf(bullets, rocket), 0);
    EXPECT_EQ(countOf(rockets, flying), 0);
    // Ten less the three taken leaves seven; the one handed back makes eight and the recalled one
    // nine. The destroyed one is not added.
    EXPECT_EQ(bullets.size(), 9u);  // 10 made, one destroyed
    EXPECT_EQ(rockets.size(), 10u);

    pool->AddBulletObj(flying, BulletType::Bullet);  // its flight ends after the recall
    EXPECT_EQ(countOf(bullets, flying), 1);
}

TEST_F(ResourcesPoolTest, AKindWithoutATemplateIsLoggedAndGivesNone) {
    pool->HuoJianBulletPfb.reset();
    engine::LogCapture log;
    EXPECT_EQ(pool->GetBullet(BulletType::HuoJian), nullptr);
    EXPECT_TRUE(log.contains("no template for HuoJian"));
    // The failed request must not leave empty entries in the register.
    EXPECT_TRUE(pool->madeList(BulletType::HuoJian).empty());
}

}  // namespace

namespace {

// The pool as start-up makes it: after the resource holder, from whose lists it takes its two
// templates.
class ResourcesPoolFromHolderTest : public coretest::RuntimeTest {
protected:
    // The templates are set while the object is inactive, so the holder has both by the time it is
    // created. Either may be null to stand for a missing one.
    Resource* makeHolder(std::shared_ptr<const engine::Template> bullet, std::shared_ptr<const engine::Template> rocket) {
        engine::Object* holder = world.createObject("Resource");
        holder->setActive(false);
        Resource* r = holder->addComponent<Resource>();
        r->bulletPrefab = std::move(bullet);
        r->HuoJianPrefab = std::move(rocket);
        holder->setActive(true);
        return r;
    }
};

TEST_F(ResourcesPoolFromHolderTest, TakesBothTemplatesFromTheHolderSoShotsGetProjectiles) {
    // The holder comes before the first Get, because the pool takes its templates when it is made.
    makeHolder(projectileTemplate("Bullet", {}), projectileTemplate("HuoJian", {}));
    engine::LogCapture log;
    ResourcesPool& pool = ResourcesPool::Get(world);
    EXPECT_FALSE(log.contains("ResourcesPool"));
    engine::Object* bullet = pool.GetBullet(BulletType::Bullet);
    engine::Object* rocket = pool.GetBullet(BulletType::HuoJian);
    ASSERT_NE(bullet, nullptr);
    ASSERT_NE(rocket, nullptr);
    EXPECT_EQ(bullet->name(), "Bullet(Clone)");
    EXPECT_EQ(rocket->name(), "HuoJian(Clone)");
}

TEST_F(ResourcesPoolFromHolderTest, SaysWhichTemplateTheHolderLacksOnce) {
    makeHolder(projectileTemplate("Bullet", {}), nullptr);
    engine::LogCapture log;
    ResourcesPool& pool = ResourcesPool::Get(world);
    // Counted before any rocket is requested, so the line comes from making the pool. A missing
    // rocket template does not stop the bullet kind from working.
    EXPECT_EQ(log.count("rocket template (HuoJianPrefab)"), 1);
    EXPECT_NE(pool.GetBullet(BulletType::Bullet), nullptr);
    EXPECT_EQ(pool.GetBullet(BulletType::HuoJian), nullptr);
}

}  // namespace
