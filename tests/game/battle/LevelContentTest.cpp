// The generated level content: both bundles hold "Player" and "Wave" for every level and load;
// every enemy's route lies on the level's ground and in view of the firing point its wave is
// fought from; enemy counts grow with the level; a wave template registers in a world; the
// enemy's shared clips exist and move the limbs; the attachments carry what the fitting looks up.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>

#include "engine/anim/AnimTypes.h"
#include "engine/anim/AnimationClipData.h"
#include "engine/anim/Animator.h"
#include "engine/asset/AssetBundle.h"
#include "engine/asset/AssetDatabase.h"
#include "engine/core/FileIO.h"
#include "engine/core/Json.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/World.h"
#include "engine/ui/SpriteAssets.h"
#include "engine/visual/VisualComponents.h"
#include "game/battle/BattleComponents.h"
#include "game/battle/enemies/NpcBasic.h"
#include "game/battle/body/PathRedact.h"
#include "game/battle/body/PlayerAuxiliary.h"
#include "game/battle/waves/Wave.h"
#include "game/battle/waves/WaveMnanger.h"
#include "game/battle/enemies/Weapon.h"
#include "game/core/Components.h"

namespace {

// Levels are numbered from 0, so the asset names run from 0 to 135. The tests want exactly this
// many entries in each bundle, and the escort test drops data rows whose scene is at or past it,
// so the constant has to change together with the generated content.
constexpr int kLevels = 136;
// The level scenes' ground: the plane y = 0 over this rectangle of the level's space.
constexpr float kGroundHalfWidth = 16.0f, kGroundNear = -10.0f, kGroundFar = 70.0f;
constexpr float kViewHalfAngleDegrees = 40.0f, kViewDistance = 30.0f;

// The fixture opens the database and both bundles once for the whole suite, and the tests share
// them. Tests that need live objects build their own engine::World and lend it the shared database
// as its resolver, so no objects carry over from one test to the next; the others read the loaded
// templates directly.
class LevelContentTest : public testing::Test {
protected:
    // The order matters here: the component and asset types are registered before any template is
    // loaded, and db_ has to exist before open() runs, because open() dereferences it to build a
    // bundle.
    static void SetUpTestSuite() {
        engine::registerVisualComponents();
        engine::registerPhysicsComponents();
        registerCoreComponents();
        registerBattleComponents();
        db_ = std::make_unique<engine::AssetDatabase>(std::filesystem::path(VORTANE_CONTENT_DIR) / "Resources");
        engine::registerVisualAssetTypes(*db_);
        engine::registerSpriteAssets(*db_);
        engine::registerAnimTypes(*db_);
        players_ = open("playerprefab/playerprefab.ab");
        waves_ = open("waveprefab/waveprefab.ab");
    }
    // The bundles were built on *db_, so they are let go before the database itself.
    static void TearDownTestSuite() {
        players_.reset();
        waves_.reset();
        db_.reset();
    }
    // Gives null when the file can't be read or its index doesn't parse, and the error text is
    // dropped. The tests therefore assert on players_ and waves_ before using them. The index is
    // built while the text is still here, and only then are both moved into the bundle.
    static std::shared_ptr<engine::AssetBundle> open(const std::string& path) {
        auto text = engine::fileio::readAll(std::filesystem::path(VORTANE_CONTENT_DIR) / "StreamingAssets/AssetBundles" / path);
        if (!text) return nullptr;
        std::vector<engine::AssetBundle::Entry> entries;
        std::string error;
        if (!engine::AssetBundle::index(*text, entries, error)) return nullptr;
        return std::make_shared<engine::AssetBundle>(path, std::move(*text), std::move(entries), *db_);
    }

    static std::unique_ptr<engine::AssetDatabase> db_;
    static std::shared_ptr<engine::AssetBundle> players_, waves_;
};
std::unique_ptr<engine::AssetDatabase> LevelContentTest::db_;
std::shared_ptr<engine::AssetBundle> LevelContentTest::players_, LevelContentTest::waves_;

// Position of `o` in its template root's space (the templates hold no rotations or scales on the
// path from the root to a waypoint).
engine::Vector3 inRoot(const engine::Object& o) {
    engine::Vector3 p(0.0f);
    // Sums the local positions up to, but not including, the object without a parent, so the
    // root's own position never counts and the root itself gives zero. A waypoint at (0, 0, 2)
    // under a wave at (1, 0, 10) comes out at (1, 0, 12). The plain sum is right only while
    // nothing on the way is rotated or scaled.
    for (const engine::Transform* t = &o.transform(); t->parent(); t = t->parent()) p += t->localPosition();
    return p;
}

TEST_F(LevelContentTest, BothBundlesHoldAPathAndWavesForEveryLevelAndTheyLoad) {
    ASSERT_TRUE(players_ && waves_);
    // The loop below finds a missing level; the counts find entries beyond the numbered ones,
    // which the loop would not notice.
    EXPECT_EQ(players_->allAssetNames().size(), static_cast<std::size_t>(kLevels));
    EXPECT_EQ(waves_->allAssetNames().size(), static_cast<std::size_t>(kLevels));
    for (int level = 0; level < kLevels; ++level) {
        SCOPED_TRACE(level);
        EXPECT_NE(players_->loadAsset<engine::Template>("Player" + std::to_string(level)), nullptr);
        EXPECT_NE(waves_->loadAsset<engine::Template>("Wave" + std::to_string(level)), nullptr);
    }
}

TEST_F(LevelContentTest, RoutesLieOnTheGroundInViewOfTheirFiringPointAndCountsGrow) {
    ASSERT_TRUE(players_ && waves_);
    // Enemies per level, indexed by level number. A failed ASSERT leaves the test at once, so the
    // sums at the end run only when every level has its entry.
    std::vector<int> counts;
    for (int level = 0; level < kLevels; ++level) {
        SCOPED_TRACE(level);
        auto path = players_->loadAsset<engine::Template>("Player" + std::to_string(level));
        auto waves = waves_->loadAsset<engine::Template>("Wave" + std::to_string(level));
        ASSERT_TRUE(path && waves);
        std::vector<engine::Vector3> firingPoints;
        // Only direct children of the path's root are looked at, and only the points with
        // ActiveWave set count as firing points; the other path points are passed over.
        for (const auto& child : path->root().children())
            if (const PathRedact* p = child->getComponent<PathRedact>(); p && p->ActiveWave) firingPoints.push_back(inRoot(*child));
        int waveCount = 0, enemies = 0;
        for (const auto& waveObject : waves->root().children()) {
            const Wave* wave = waveObject->getComponent<Wave>();
            ASSERT_NE(wave, nullptr);
            ++waveCount;
            for (const auto& child : waveObject->children()) {
                const NpcBasic* npc = child->getComponent<NpcBasic>();
                // A wave's children are not all enemies, so those without an NpcBasic are skipped
                // rather than failed.
                if (!npc) continue;
                ++enemies;
                ASSERT_FALSE(npc->movePosList.empty());
                // The route begins where the enemy itself stands, so its starting place has to
                // meet the same ground and view rules as the waypoints it walks to.
                std::vector<engine::Vector3> route{inRoot(*child)};
                for (const auto& h : npc->movePosList) {
                    ASSERT_NE(h.get(), nullptr);
                    route.push_back(inRoot(h->object()));
                }
                for (const engine::Vector3& q : route) {
                    EXPECT_NEAR(q.y, 0.0f, 1e-4f);
                    EXPECT_LE(std::abs(q.x), kGroundHalfWidth);
                    EXPECT_GE(q.z, kGroundNear);
                    EXPECT_LE(q.z, kGroundFar);
                    bool seen = false;
                    for (const engine::Vector3& p : firingPoints) {
                        // The route point is in the wave template's space and the firing point in
                        // the path template's, and they are subtracted as they are. The check
                        // therefore means something only while both roots are placed alike in a
                        // level.
                        const engine::Vector3 d = q - p;
                        const float angle = std::atan2(std::abs(d.x), d.z) * 180.0f / 3.14159265f;
                        // One firing point that sees the route point is enough. The angle is
                        // measured from +z, with left and right treated alike: from a firing point
                        // at the origin, (10, 0, 20) is 26.6 degrees off and 22.4 away, so it is
                        // seen, while (10, 0, 10) is 45 degrees off and is not. With no firing
                        // points at all, nothing is seen.
                        seen = seen || (d.z > 0.0f && angle <= kViewHalfAngleDegrees && glm::length(d) <= kViewDistance);
                    }
                    EXPECT_TRUE(seen) << "route point " << q.x << ", " << q.z << " of " << child->name();
                }
            }
        }
        // Each wave needs a firing point of its own, even where several of them share one place.
        EXPECT_EQ(static_cast<std::size_t>(waveCount), firingPoints.size());
        counts.push_back(enemies);
    }
    // Compares levels 0 to 19 with levels 116 to 135. Summing twenty at each end lets a single
    // level dip without failing: with 100 enemies early, the late levels need at least 201.
    int early = 0, late = 0;
    for (int i = 0; i < 20; ++i) {
        early += counts[static_cast<std::size_t>(i)];
        late += counts[counts.size() - 1 - static_cast<std::size_t>(i)];
    }
    EXPECT_GT(late, early * 2);
}

TEST_F(LevelContentTest, AWaveTemplateRegistersItsWavesAndHidesItsEnemies) {
    ASSERT_TRUE(waves_);
    engine::World world;
    world.setAssetResolver(db_.get());
    auto waves = waves_->loadAsset<engine::Template>("Wave100");
    ASSERT_NE(waves, nullptr);
    engine::Object* level = world.createObject("StartLoad");
    engine::Object* root = world.instantiate(waves->root(), &level->transform());
    // One frame runs before the manager is read, so registration counts whether it happens on
    // instantiation or in the first step.
    world.step(1.0 / 60.0);
    WaveMnanger* manager = root->getComponent<WaveMnanger>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->waves.size(), root->children().size());
    EXPECT_GT(manager->_MaxenemyCount, 0);
    // The enemies are expected to be inactive at this point, so the search has to take in inactive
    // objects as well.
    for (NpcBasic* npc : root->getComponentsInChildren<NpcBasic>(true)) {
        EXPECT_FALSE(npc->object().activeSelf());
        EXPECT_NE(npc->LatfTran.get(), nullptr);
        EXPECT_NE(npc->RTran.get(), nullptr);
        EXPECT_NE(npc->BoxCollider.get(), nullptr);
        ASSERT_NE(npc->HeadBoxCollider.get(), nullptr);
        EXPECT_EQ(npc->HeadBoxCollider->object().tag(), "Head");
        EXPECT_EQ(npc->object().layer(), 8);
        // The lookup goes by the exact chain of child names down to the rifle's muzzle, so
        // renaming or moving one bone on the way makes it come back null.
        EXPECT_NE(npc->transform().find("Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Neck/Bip001 R Clavicle/"
                                        "Bip001 R UpperArm/Bip001 R Forearm/Bip001 R Hand/Bone001/AK47/BulletPos/MuzzleFlashEffect"),
                  nullptr);
    }
    // The manager goes away with the local world, so the static pointer is cleared here rather
    // than left aimed at it for the tests that follow.
    if (WaveMnanger::_instance == manager) WaveMnanger::_instance = nullptr;
}

TEST_F(LevelContentTest, EveryClipTheEnemyPlaysExistsAndMovesItsLimbs) {
    const char* names[] = {"Idel", "Walk", "Run", "Jumpxh", "squat", "Idelsquat", "dunxiazhanqi", "Hit", "Walk_R",
                           "Walk_L", "ShouLei", "Die1", "Die2", "Die3", "Die4", "Die5", "Death_From_Stroke_2", "Baotousiwang"};
    engine::World world;
    world.setAssetResolver(db_.get());
    auto waves = waves_->loadAsset<engine::Template>("Wave0");
    engine::Object* root = world.instantiate(waves->root());
    const engine::Object* enemy = root->children().front()->children().back().get();  // a wave's last child is an enemy
    ASSERT_NE(enemy->getComponent<NpcBasic>(), nullptr);
    for (const char* name : names) {
        SCOPED_TRACE(name);
        auto clip = db_->load<engine::AnimationClipData>(std::string("Enemy/Clips/") + name);
        ASSERT_NE(clip, nullptr);
        ASSERT_FALSE(clip->curves().empty());
        bool moves = false;
        for (const engine::TransformCurve& c : clip->curves()) {
            // Curve paths are relative to the enemy's own transform, so a clip made for a
            // differently named skeleton fails here even though it loads.
            EXPECT_NE(enemy->transform().find(c.path), nullptr) << c.path;
            const engine::Vector3 start = c.sample(0.0f);
            // A looping clip may end where it began, so the quarter points are compared with the
            // start as well as the end. For a 2 s clip those are 0.5, 1, 1.5 and 2 s. One curve
            // that moves by more than 0.01 is enough for the whole clip.
            for (float f : {0.25f, 0.5f, 0.75f, 1.0f})
                moves = moves || glm::length(c.sample(clip->lengthSeconds() * f) - start) > 0.01f;
        }
        EXPECT_TRUE(moves);
    }
}

TEST_F(LevelContentTest, AttachmentsCarryWhatTheFittingLooksUp) {
    auto drone = db_->load<engine::Template>("Enemy/wurenji");
    ASSERT_NE(drone, nullptr);
    // These child names are matched as written, so the literals here and the names in the template
    // have to stay identical.
    const engine::Transform* flying = drone->root().transform().find("无人机");
    ASSERT_NE(flying, nullptr);
    EXPECT_EQ(flying->object().tag(), "Weapon");
    EXPECT_EQ(flying->object().layer(), 8);
    const Weapon* w = flying->object().getComponent<Weapon>();
    ASSERT_NE(w, nullptr);
    EXPECT_NE(w->mesh.get(), nullptr);
    EXPECT_NE(w->Ro6.get(), nullptr);
    EXPECT_NE(drone->root().transform().find("无人机/Mesh/BulletPos"), nullptr);
    EXPECT_NE(drone->root().transform().find("无人机/Mesh/MuzzleFlashEffect"), nullptr);
    auto launcher = db_->load<engine::Template>("Enemy/huojian");
    ASSERT_NE(launcher, nullptr);
    EXPECT_NE(launcher->root().transform().find("BulletPos"), nullptr);
    auto grenade = db_->load<engine::Template>("Enemy/shoulei");
    ASSERT_NE(grenade, nullptr);
    EXPECT_NE(grenade->root().transform().find("烟雾弹"), nullptr);
    for (const char* name : {"Enemy/dunpai", "Enemy/GoldBigGore"}) EXPECT_NE(db_->load<engine::Template>(name), nullptr) << name;
}

// Escort levels (rows with SceneType 1) hold their figures and are fought from one place; other
// levels have none. The figures show their objective: a heal hides the defuser and sets the medic
// treating and the wounded man lying; a defuse hides both and sets the defuser at the bomb.
TEST_F(LevelContentTest, EscortLevelsHoldFiguresThatShowTheirObjective) {
    ASSERT_TRUE(players_);
    const auto text = engine::fileio::readAll(std::filesystem::path(VORTANE_CONTENT_DIR) / "Resources/AssetsBundle/Data.json");
    ASSERT_TRUE(text);
    const std::optional<engine::Json> data = engine::parseJson(*text);
    ASSERT_TRUE(data);
    std::map<int, int> escortKind;  // level -> Type
    // A row without a SceneType is not an escort, and one without a Type counts as type 2. If two
    // rows name the same scene, the later one wins.
    for (const engine::Json& row : (*data)["sceneDatas"])
        if (row.value("SceneType", 0) == 1 && row.value("Scene", 0) < kLevels) escortKind[row.value("Scene", 0)] = row.value("Type", 2);
    ASSERT_FALSE(escortKind.empty());
    bool sawHeal = false, sawDefuse = false;
    for (int level = 0; level < kLevels; ++level) {
        SCOPED_TRACE(level);
        auto path = players_->loadAsset<engine::Template>("Player" + std::to_string(level));
        ASSERT_TRUE(path);
        const engine::Transform* escort = path->root().transform().find("Escort");
        const bool isEscort = escortKind.count(level) > 0;
        // Checks both directions: an escort level must have its figures, and a plain level must
        // not.
        ASSERT_EQ(escort != nullptr, isEscort);
        if (!isEscort) continue;
        std::vector<engine::Vector3> firingPoints;
        for (const auto& child : path->root().children())
            if (const PathRedact* p = child->getComponent<PathRedact>(); p && p->ActiveWave) firingPoints.push_back(inRoot(*child));
        for (const engine::Vector3& p : firingPoints) EXPECT_NEAR(glm::length(p - firingPoints.front()), 0.0f, 1e-4f);
        const engine::Vector3 figuresAt = inRoot(escort->object());
        EXPECT_GT(figuresAt.z, firingPoints.front().z) << "the figures stand ahead of the firing point";
        EXPECT_LT(glm::length(figuresAt - firingPoints.front()), 5.0f);

        const ClassEnum::Type kind = static_cast<ClassEnum::Type>(escortKind[level]);
        // The placement checks above run for every escort level, but the simulation below runs
        // only for the first level of each kind.
        if ((kind == ClassEnum::Type::ZhiLiao && sawHeal) || (kind == ClassEnum::Type::ChaiDan && sawDefuse)) continue;
        (kind == ClassEnum::Type::ZhiLiao ? sawHeal : sawDefuse) = true;
        engine::World world;
        world.setAssetResolver(db_.get());
        engine::Object* copy = world.instantiate(escort->object());
        PlayerAuxiliary* figures = copy->getComponent<PlayerAuxiliary>();
        ASSERT_NE(figures, nullptr);
        EXPECT_EQ(PlayerAuxiliary::_instance, figures);
        engine::Animator* medic = figures->_player.get();
        engine::Animator* wounded = figures->_shangyuanAndZhadan.get();
        engine::Animator* defuser = figures->_caidan.get();
        ASSERT_TRUE(medic && wounded && defuser);
        world.step(1.0 / 60.0);
        figures->Info(kind);
        // Half a second of fixed steps gives the animators time to reach the states that are
        // checked by name below.
        for (int i = 0; i < 30; ++i) world.step(1.0 / 60.0);
        const bool heal = kind == ClassEnum::Type::ZhiLiao;
        EXPECT_EQ(medic->object().activeInHierarchy(), heal);
        EXPECT_EQ(wounded->object().activeInHierarchy(), heal);
        EXPECT_EQ(defuser->object().activeInHierarchy(), !heal);
        if (heal) {
            EXPECT_TRUE(medic->currentStateInfo().isName("Treat")) << medic->currentStateInfo().name;
            EXPECT_TRUE(wounded->currentStateInfo().isName("Lie")) << wounded->currentStateInfo().name;
        } else {
            EXPECT_TRUE(defuser->currentStateInfo().isName("Defuse")) << defuser->currentStateInfo().name;
        }
        figures->Exit();  // nothing to do
        world.destroy(copy);
        // The instance pointer is checked only after a further step, once the destruction has been
        // carried out. It has to be null again before the next kind's figures are created.
        world.step(1.0 / 60.0);
        EXPECT_EQ(PlayerAuxiliary::_instance, nullptr);
    }
    // Fails if the data holds no level of one kind, since that kind's checks would then have been
    // passed over silently.
    EXPECT_TRUE(sawHeal && sawDefuse);
}

}  // namespace
