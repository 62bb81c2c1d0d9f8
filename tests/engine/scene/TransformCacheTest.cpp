// The cached world placement of transforms against a walk from the root made from the local
// values alone, after every kind of write to a chain (local and world setters, re-parenting both
// ways, re-ordering, copies, destruction mid-chain) in every order of two, and in long seeded runs,
// with reads between the writes that leave parts of the tree freshly cached and parts stale.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

namespace {

using engine::Matrix4;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using engine::Vector4;

// The world placement as the parent chain makes it, read from local values only (no cache).
struct Fresh {
    Matrix4 matrix;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

Fresh freshPlacement(const Transform& t) {
    const Matrix4 local = glm::translate(Matrix4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                          glm::scale(Matrix4(1.0f), t.localScale());
    const Transform* p = t.parent();
    if (!p) return {local, t.localPosition(), t.localRotation(), t.localScale()};
    const Fresh up = freshPlacement(*p);
    return {up.matrix * local, Vector3(up.matrix * Vector4(t.localPosition(), 1.0f)),
            glm::normalize(up.rotation * t.localRotation()), up.scale * t.localScale()};
}

// Relative closeness: the chains scale by up to a few times, so values reach the tens.
::testing::AssertionResult near(float got, float want) {
    if (std::abs(got - want) <= 1e-4f * std::max(1.0f, std::abs(want))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << got << " where " << want << " was expected";
}

// Every world getter of `t` against the fresh walk; `what` names the object and the step.
void expectMatchesFresh(const Transform& t, const std::string& what) {
    const Fresh f = freshPlacement(t);
    const Matrix4 m = t.localToWorldMatrix();
    const Matrix4 inv = t.worldToLocalMatrix();
    const Matrix4 freshInv = glm::inverse(f.matrix);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            EXPECT_TRUE(near(m[c][r], f.matrix[c][r])) << what << " matrix[" << c << "][" << r << "]";
            EXPECT_TRUE(near(inv[c][r], freshInv[c][r])) << what << " inverse[" << c << "][" << r << "]";
        }
    const Vector3 p = t.position(), s = t.lossyScale();
    const Quaternion q = t.rotation();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(near(p[i], f.position[i])) << what << " position[" << i << "]";
        EXPECT_TRUE(near(s[i], f.scale[i])) << what << " scale[" << i << "]";
    }
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(near(q[i], f.rotation[i])) << what << " rotation[" << i << "]";
    const Vector3 probe(0.3f, -1.2f, 2.5f);
    const Vector3 worldProbe = Vector3(f.matrix * Vector4(probe, 1.0f));
    const Vector3 tp = t.transformPoint(probe), back = t.inverseTransformPoint(worldProbe);
    const Vector3 fwd = t.forward(), freshFwd = f.rotation * engine::kForward;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(near(tp[i], worldProbe[i])) << what << " transformPoint[" << i << "]";
        EXPECT_TRUE(near(back[i], probe[i])) << what << " inverseTransformPoint[" << i << "]";
        EXPECT_TRUE(near(fwd[i], freshFwd[i])) << what << " forward[" << i << "]";
    }
}

// A world holding a deep chain Root/A/B/C/D/E with a side branch Root/Side/Arm/Hand and a second
// root Other/Mount, each placed, turned and (unevenly) scaled, so a stale parent anywhere shows.
class Rig {
public:
    Rig() {
        add("Root", nullptr, {1, 0, 2}, {0, 30, 0}, {1, 1, 1});
        add("A", "Root", {0, 1, 0}, {10, 0, 0}, {2, 2, 2});
        add("B", "A", {0.5f, 0, 1}, {0, 0, 20}, {1, 0.5f, 1});
        add("C", "B", {0, 2, 0}, {0, 45, 0}, {1, 1, 1.5f});
        add("D", "C", {1, 0, 0}, {5, 5, 5}, {0.8f, 0.8f, 0.8f});
        add("E", "D", {0, 0, 1}, {0, 90, 0}, {1, 1, 1});
        add("Side", "Root", {-1, 0, 0}, {0, -30, 0}, {1, 1, 1});
        add("Arm", "Side", {0, 1.5f, 0}, {0, 0, 40}, {1.2f, 1, 1});
        add("Hand", "Arm", {0, 0.7f, 0}, {15, 0, 0}, {1, 1, 1});
        add("Other", nullptr, {-5, 2, 3}, {0, 180, 0}, {3, 3, 3});
        add("Mount", "Other", {0, 0, 1}, {90, 0, 0}, {1, 2, 1});
    }

    // The named object, or null once it is destroyed.
    engine::Object* get(const std::string& name) const {
        for (const auto& [n, h] : objects)
            if (n == name) return h.get();
        return nullptr;
    }
    Transform* t(const std::string& name) const {
        engine::Object* o = get(name);
        return o ? &o->transform() : nullptr;
    }
    engine::Object* add(const std::string& name, const char* parent, Vector3 pos, Vector3 euler, Vector3 scale) {
        engine::Object* o = world.createObject(name, parent ? t(parent) : nullptr);
        o->transform().setLocalPosition(pos);
        o->transform().setLocalEulerAngles(euler);
        o->transform().setLocalScale(scale);
        objects.emplace_back(name, engine::Handle<engine::Object>(o));
        return o;
    }
    void checkAll(const std::string& step) const {
        for (const auto& [n, h] : objects)
            if (engine::Object* o = h.get()) expectMatchesFresh(o->transform(), step + ", " + n);
    }

    engine::World world;
    std::vector<std::pair<std::string, engine::Handle<engine::Object>>> objects;
};

struct Op {
    const char* name;
    std::function<void(Rig&)> apply;  // does nothing when its objects are gone
};

// Applies `f` to the named transforms when they all still exist.
void with(Rig& r, const char* a, const std::function<void(Transform&)>& f) {
    if (Transform* t = r.t(a)) f(*t);
}
void with(Rig& r, const char* a, const char* b, const std::function<void(Transform&, Transform&)>& f) {
    Transform* ta = r.t(a);
    Transform* tb = r.t(b);
    if (ta && tb) f(*ta, *tb);
}

const std::vector<Op>& ops() {
    static const std::vector<Op> kOps = {
        {"MoveRoot", [](Rig& r) { with(r, "Root", [](Transform& t) { t.setLocalPosition({3, -1, 0.5f}); }); }},
        {"TurnMiddle", [](Rig& r) { with(r, "B", [](Transform& t) { t.setLocalRotation(engine::eulerToQuaternion({0, 70, 10})); }); }},
        {"EulerMiddle", [](Rig& r) { with(r, "C", [](Transform& t) { t.setLocalEulerAngles({30, 0, 60}); }); }},
        {"ScaleUnevenly", [](Rig& r) { with(r, "A", [](Transform& t) { t.setLocalScale({0.5f, 3, 1.5f}); }); }},
        {"WorldPositionOfLeaf", [](Rig& r) { with(r, "E", [](Transform& t) { t.setPosition({4, 4, -2}); }); }},
        {"WorldRotationOfMiddle", [](Rig& r) { with(r, "D", [](Transform& t) { t.setRotation(engine::eulerToQuaternion({0, 0, 45})); }); }},
        {"TranslateLocally", [](Rig& r) { with(r, "C", [](Transform& t) { t.translate({0, 1, 1}); }); }},
        {"TranslateInWorld", [](Rig& r) { with(r, "Arm", [](Transform& t) { t.translate({2, 0, 0}, true); }); }},
        {"RotateLocally", [](Rig& r) { with(r, "A", [](Transform& t) { t.rotate({0, 25, 0}); }); }},
        {"RotateInWorld", [](Rig& r) { with(r, "Side", [](Transform& t) { t.rotate({10, 0, 0}, true); }); }},
        {"LookAt", [](Rig& r) { with(r, "D", [](Transform& t) { t.lookAt({10, 0, 10}); }); }},
        {"ReparentKeepingWorld", [](Rig& r) { with(r, "C", "Hand", [](Transform& c, Transform& h) { c.setParent(&h, true); }); }},
        {"ReparentKeepingLocal", [](Rig& r) { with(r, "B", "Mount", [](Transform& b, Transform& m) { b.setParent(&m, false); }); }},
        {"ReparentBranchUnderChain", [](Rig& r) { with(r, "Side", "E", [](Transform& s, Transform& e) { s.setParent(&e, true); }); }},
        {"MoveToSceneRoots", [](Rig& r) { with(r, "D", [](Transform& t) { t.setParent(nullptr, true); }); }},
        {"MoveToSceneRootsKeepingLocal", [](Rig& r) { with(r, "Arm", [](Transform& t) { t.setParent(nullptr, false); }); }},
        {"ReorderSiblings", [](Rig& r) { with(r, "Side", [](Transform& t) { t.setAsFirstSibling(); }); }},
        {"ReorderRoots", [](Rig& r) { with(r, "Other", [](Transform& t) { t.setSiblingIndex(0); }); }},
        {"DetachChildren", [](Rig& r) { with(r, "B", [](Transform& t) { t.detachChildren(); }); }},
        {"DestroyMiddle", [](Rig& r) {
             r.world.destroy(r.get("B"));
             r.world.step(1.0 / 60.0);
         }},
        {"DestroyRoot", [](Rig& r) {
             r.world.destroy(r.get("Other"));
             r.world.step(1.0 / 60.0);
         }},
        {"AddChildToLeaf", [](Rig& r) {
             if (r.get("E") && !r.get("F")) r.add("F", "E", {0, 1, 0}, {0, 0, 10}, {2, 1, 1});
         }},
        {"CopyUnderAnother", [](Rig& r) {
             engine::Object* src = r.get("C");
             Transform* mount = r.t("Mount");
             if (!src || !mount || r.get("CCopy")) return;
             engine::Object* copy = r.world.instantiate(*src, {1, 2, 3}, engine::eulerToQuaternion({0, 60, 0}), mount);
             r.objects.emplace_back("CCopy", engine::Handle<engine::Object>(copy));
         }},
        {"CopyToRoots", [](Rig& r) {
             engine::Object* src = r.get("D");
             if (!src || r.get("DCopy")) return;
             r.objects.emplace_back("DCopy", engine::Handle<engine::Object>(r.world.instantiate(*src)));
         }},
    };
    return kOps;
}

// What is read between the writes: nothing, one deep leaf (its chain gets cached, the rest stays
// stale), one kind of world value each of a few (each kind is cached on its own, so a transform
// can hold a fresh rotation over a stale matrix), or everything.
enum class Reads { AtEndOnly, LeafAfterEach, KindsAfterEach, AllAfterEach };

void readBetween(const Rig& r, Reads reads, const std::string& step) {
    if (reads == Reads::AllAfterEach) r.checkAll(step);
    if (reads == Reads::LeafAfterEach)
        for (const char* leaf : {"E", "Hand"})
            if (Transform* t = r.t(leaf)) (void)t->localToWorldMatrix();
    if (reads == Reads::KindsAfterEach) {
        if (Transform* t = r.t("E")) (void)t->rotation();
        if (Transform* t = r.t("Hand")) (void)t->lossyScale();
        if (Transform* t = r.t("D")) (void)t->position();
        if (Transform* t = r.t("C")) (void)t->worldToLocalMatrix();
        if (Transform* t = r.t("Arm")) (void)t->localToWorldMatrix();
    }
}

// The world values exactly as a walk from the root makes them with glm's own operators (the
// matrix from the rotation's columns scaled and the position, the parent's times it; the rest
// as in freshPlacement): the cache must give these to the bit, not merely near them.
Fresh exactPlacement(const Transform& t) {
    const Matrix4 rotation = glm::mat4_cast(t.localRotation());
    const Matrix4 local(rotation[0] * t.localScale().x, rotation[1] * t.localScale().y, rotation[2] * t.localScale().z,
                        Vector4(t.localPosition(), 1.0f));
    const Transform* p = t.parent();
    if (!p) return {local, t.localPosition(), t.localRotation(), t.localScale()};
    const Fresh up = exactPlacement(*p);
    return {up.matrix * local, Vector3(up.matrix * Vector4(t.localPosition(), 1.0f)),
            glm::normalize(up.rotation * t.localRotation()), up.scale * t.localScale()};
}

void expectExactly(const Transform& t, const std::string& what) {
    const Fresh f = exactPlacement(t);
    EXPECT_TRUE(t.localToWorldMatrix() == f.matrix) << what << " matrix";
    EXPECT_TRUE(t.position() == f.position) << what << " position";
    EXPECT_TRUE(t.rotation() == f.rotation) << what << " rotation";
    EXPECT_TRUE(t.lossyScale() == f.scale) << what << " scale";
    EXPECT_TRUE(t.worldToLocalMatrix() == glm::inverse(f.matrix)) << what << " inverse";
}

TEST(TransformCacheTest, EveryWriteAloneAndInEveryOrderOfTwoMatchesAFreshWalk) {
    const auto& table = ops();
    for (Reads reads : {Reads::AtEndOnly, Reads::LeafAfterEach, Reads::KindsAfterEach, Reads::AllAfterEach}) {
        for (std::size_t i = 0; i < table.size(); ++i) {
            for (std::size_t j = 0; j <= table.size(); ++j) {  // j == size: the first write alone
                Rig rig;
                rig.checkAll("built");  // every cache filled before the writes
                std::string step = std::string(table[i].name);
                table[i].apply(rig);
                readBetween(rig, reads, "after " + step);
                if (j < table.size()) {
                    step += " then " + std::string(table[j].name);
                    table[j].apply(rig);
                    readBetween(rig, reads, "after " + step);
                }
                rig.checkAll("end of " + step + " (reads " + std::to_string(static_cast<int>(reads)) + ")");
                if (::testing::Test::HasFailure()) return;  // one broken sequence is enough to read
            }
        }
    }
}

TEST(TransformCacheTest, LongSeededRunsOfWritesAndPartialReadsMatchAFreshWalk) {
    const auto& table = ops();
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        Rig rig;
        std::mt19937 random(seed);
        std::string last;
        for (int step = 0; step < 60; ++step) {
            const Op& op = table[random() % table.size()];
            op.apply(rig);
            last = "seed " + std::to_string(seed) + " step " + std::to_string(step) + " " + op.name;
            // A read of one random object: its chain is cached, its siblings and children not.
            if (random() % 2 == 0) {
                const auto& [name, h] = rig.objects[random() % rig.objects.size()];
                if (engine::Object* o = h.get()) expectMatchesFresh(o->transform(), last + ", read " + name);
            }
            // Small local nudges of anything left, so the run keeps moving after re-parenting.
            const auto& [name, h] = rig.objects[random() % rig.objects.size()];
            if (engine::Object* o = h.get())
                o->transform().setLocalPosition(o->transform().localPosition() + Vector3(0.1f, -0.05f, 0.02f));
        }
        rig.checkAll(last);
        if (::testing::Test::HasFailure()) return;
    }
}

TEST(TransformCacheTest, CachedValuesAreTheWalksToTheBitAfterSeededRunsOfWritesAndReads) {
    const auto& table = ops();
    for (unsigned seed : {5u, 6u, 7u}) {
        Rig rig;
        std::mt19937 random(seed);
        for (int step = 0; step < 40; ++step) {
            const Op& op = table[random() % table.size()];
            op.apply(rig);
            readBetween(rig, static_cast<Reads>(random() % 4), op.name);
            const std::string last = "seed " + std::to_string(seed) + " step " + std::to_string(step) + " " + op.name;
            for (const auto& [name, h] : rig.objects)
                if (engine::Object* o = h.get()) expectExactly(o->transform(), last + ", " + name);
            if (::testing::Test::HasFailure()) return;
        }
    }
}

// A tween moves a figure's root while, from the tween's own update in the same frame, a part is
// put under it and read at once: the part's matrix is made from where the root is now.
TEST(TransformCacheTest, ReparentInsideATweenFrameReadsTheMovedParent) {
    engine::World world;
    auto& tweens = world.addService<engine::Tweens>();
    engine::Object* root = world.createObject("Root");
    root->transform().setLocalEulerAngles({0, 30, 0});
    engine::Object* part = world.createObject("Part");
    part->transform().setLocalPosition({0, 1, 0});
    (void)part->transform().localToWorldMatrix();  // cached as a root of its own
    (void)root->transform().localToWorldMatrix();
    int updates = 0;
    tweens.move(root->transform(), {10, 0, 0}, 1.0f).setEase(engine::Ease::Linear).onUpdate([&] {
        ++updates;
        if (updates == 3) part->transform().setParent(&root->transform(), false);
        if (updates >= 3) {
            expectMatchesFresh(part->transform(), "part read in update " + std::to_string(updates));
            expectExactly(part->transform(), "part read in update " + std::to_string(updates));
        }
    });
    for (int i = 0; i < 6; ++i) world.step(0.1);
    EXPECT_EQ(updates, 6);
    const Vector3 p = part->transform().position();
    EXPECT_TRUE(near(p.x, 6.0f)) << p.x;  // the root's 6 of 10 plus the part's own 0
    EXPECT_TRUE(near(p.y, 1.0f)) << p.y;
}

TEST(TransformCacheTest, BuiltChildOfALooseTreeTakesItsNewParentIntoAccount) {
    // Template and document builders assemble trees outside any world with addBuiltChild.
    engine::Object parent("Parent");
    parent.transform().setLocalPosition({5, 0, 0});
    parent.transform().setLocalScale({2, 2, 2});
    auto child = std::make_unique<engine::Object>("Child");
    child->transform().setLocalPosition({1, 0, 0});
    EXPECT_EQ(child->transform().position(), Vector3(1, 0, 0));  // cached as a loose root
    (void)parent.transform().position();
    engine::Object& built = parent.addBuiltChild(std::move(child));
    expectMatchesFresh(built.transform(), "built child");
    EXPECT_TRUE(near(built.transform().position().x, 7.0f));
}

TEST(TransformCacheTest, CopyPlacedInWorldSpaceUnderAParentLandsThereAndFollowsIt) {
    Rig rig;
    rig.checkAll("built");
    Transform* mount = rig.t("Mount");
    engine::Object* copy = rig.world.instantiate(*rig.get("B"), {2, 3, 4}, engine::eulerToQuaternion({0, 30, 0}), mount);
    rig.objects.emplace_back("BCopy", engine::Handle<engine::Object>(copy));
    const Vector3 at = copy->transform().position();
    EXPECT_TRUE(near(at.x, 2) && near(at.y, 3) && near(at.z, 4)) << at.x << " " << at.y << " " << at.z;
    rig.checkAll("copied");
    rig.t("Other")->setLocalPosition({0, 0, 0});
    rig.checkAll("copy's grandparent moved");
}

TEST(TransformCacheTest, ColliderUnderAMovedAncestorIsHitWhereItNowIs) {
    // Ray casts read the colliders' world bounds from the cache: a stale one would be hit where
    // the box was before its grandparent moved, or after it was re-parented.
    engine::World world;
    engine::Object* base = world.createObject("Base");
    engine::Object* arm = world.createObject("Arm", &base->transform());
    engine::Object* target = world.createObject("Target", &arm->transform());
    target->transform().setLocalPosition({0, 0, 10});
    target->addComponent<engine::BoxCollider>();
    engine::Object* other = world.createObject("Other");
    other->transform().setPosition({0, 50, 0});
    auto& physics = engine::Physics::of(world);
    const auto castAt = [&](Vector3 origin) { return physics.raycast(origin, {0, 0, 1}, 100.0f).has_value(); };

    EXPECT_TRUE(castAt({0, 0, 0}));
    base->transform().setLocalPosition({20, 0, 0});
    EXPECT_FALSE(castAt({0, 0, 0}));
    EXPECT_TRUE(castAt({20, 0, 0}));
    arm->transform().setParent(&other->transform(), false);  // keeps its local placement
    EXPECT_FALSE(castAt({20, 0, 0}));
    EXPECT_TRUE(castAt({0, 50, 0}));
}

}  // namespace
