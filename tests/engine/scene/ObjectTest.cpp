/*
 * Checks which objects' hierarchy versions move when a small object tree is changed. Each case
 * builds a new Tree, notes the versions of Root, A and B, applies one change and compares. Only
 * whether a version differs is tested, not by how much.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/scene/World.h"

namespace {

// Root/A/A1, Root/B, and a separate root Other.
struct Tree {
    // The world comes first because the initialisers below run in declaration order, each using
    // the world and often a parent made before it.
    engine::World world;
    engine::Object* root = world.createObject("Root");
    engine::Object* a = world.createObject("A", &root->transform());
    engine::Object* a1 = world.createObject("A1", &a->transform());
    engine::Object* b = world.createObject("B", &root->transform());
    engine::Object* other = world.createObject("Other");
};

struct VersionCase {
    std::string name;
    std::function<void(Tree&)> change;
    bool rootRises, aRises, bRises;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the struct's raw bytes.
void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }
class ObjectHierarchyVersionTest : public testing::TestWithParam<VersionCase> {};

// Cached child paths (animation bindings) are looked up again only when this version moves, so a
// change that can send a path elsewhere must raise it on every ancestor, and nothing else should.
TEST_P(ObjectHierarchyVersionTest, RisesOnEveryAncestorOfAChangedPathAndNowhereElse) {
    const VersionCase& c = GetParam();
    Tree t;
    // The versions are read after the tree is built, since adding children raises them too.
    const auto root = t.root->hierarchyVersion(), a = t.a->hierarchyVersion(), b = t.b->hierarchyVersion();
    c.change(t);
    EXPECT_EQ(t.root->hierarchyVersion() != root, c.rootRises);
    EXPECT_EQ(t.a->hierarchyVersion() != a, c.aRises);
    EXPECT_EQ(t.b->hierarchyVersion() != b, c.bRises);
}

// Moving A1 from A to B raises both parents, as paths change under each. "Destroyed" needs its
// step because destruction is queued until a frame ends.
INSTANTIATE_TEST_SUITE_P(Object, ObjectHierarchyVersionTest, testing::Values(
    VersionCase{"ChildCreated", [](Tree& t) { t.world.createObject("New", &t.a->transform()); }, true, true, false},
    VersionCase{"GrandchildRenamed", [](Tree& t) { t.a1->setName("Hand"); }, true, true, false},
    VersionCase{"MovedToAnotherParent", [](Tree& t) { t.a1->transform().setParent(&t.b->transform()); }, true, true, true},
    VersionCase{"MovedToTheSceneRoot", [](Tree& t) { t.a1->transform().setParent(nullptr); }, true, true, false},
    VersionCase{"OtherRootMovedIn", [](Tree& t) { t.other->transform().setParent(&t.b->transform()); }, true, false, true},
    VersionCase{"Reordered", [](Tree& t) { t.b->transform().setSiblingIndex(0); }, true, false, false},
    VersionCase{"Destroyed", [](Tree& t) { t.world.destroy(t.a1); t.world.step(0.0); }, true, true, false},
    VersionCase{"Instantiated", [](Tree& t) { t.world.instantiate(*t.other, &t.b->transform()); }, true, false, true},
    VersionCase{"HiddenOrMovedInPlace", [](Tree& t) {
        t.a->setActive(false);
        t.a1->transform().setLocalPosition(engine::Vector3(1, 2, 3));
        // Other is a separate root, so none of the three watched objects is its ancestor.
        t.other->setName("Elsewhere");
    }, false, false, false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
