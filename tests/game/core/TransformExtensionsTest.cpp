/*
 * Exercises the transform helpers on one small fixed tree: visits in both orders, searches by
 * name, tag and path, gathering of components, and setters for single coordinates. SetUp builds
 * the tree anew for each test, and the expected orders depend on the sequence in which it creates
 * siblings. Two objects share a name and a tag at different depths, so a result shows which order
 * a search used.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/core/panels/TransformExtensions.h"

namespace {

// Carries a label so that results can be told apart even where object names are equal.
class SearchMarker : public engine::Component {
    ENGINE_COMPONENT(SearchMarker)
public:
    std::string label;
};

//   Root
//   ├── A            SearchMarker "a"
//   │   ├── Dup      SearchMarker "deep", tag "X"
//   │   └── A2       inactive, SearchMarker "a2"
//   │       └── Under   SearchMarker "under"
//   └── Dup          SearchMarker "shallow", tag "X"
//       └── Bare     (no SearchMarker)
class TransformExtensionsTest : public testing::Test {
protected:
    void SetUp() override {
        root = world.createObject("Root");
        a = add("A", root, "a");
        deep = add("Dup", a, "deep");
        deep->setTag("X");
        a2 = add("A2", a, "a2");
        add("Under", a2, "under");
        // Only A2 itself is switched off; Under stays active on its own but is inactive through
        // its parent, which the searches below rely on.
        a2->setActive(false);
        shallow = add("Dup", root, "shallow");
        shallow->setTag("X");
        bare = world.createObject("Bare", &shallow->transform());
    }
    // The parent must not be null, since its transform is taken at once; SetUp creates the root
    // and the marker-less Bare directly.
    engine::Object* add(const std::string& name, engine::Object* parent, const std::string& label) {
        engine::Object* o = world.createObject(name, &parent->transform());
        o->addComponent<SearchMarker>()->label = label;
        return o;
    }
    static std::vector<std::string> labels(const std::vector<SearchMarker*>& markers) {
        std::vector<std::string> out;
        for (const SearchMarker* m : markers) out.push_back(m->label);
        return out;
    }
    engine::Transform& top() { return root->transform(); }

    engine::World world;
    // The world owns these objects; the pointers are only for looking them up and hold as long as
    // it keeps the objects.
    engine::Object *root = nullptr, *a = nullptr, *deep = nullptr, *a2 = nullptr, *shallow = nullptr, *bare = nullptr;
};

TEST_F(TransformExtensionsTest, VisitsGoLevelByLevelOrDepthFirstAndSkipTheFailValue) {
    std::vector<std::string> bfs, dfs;
    // Builds a visitor that notes each name and returns null, so no result ends the walk and the
    // whole tree is seen. It holds the list by reference, so the list must outlive the visit.
    auto record = [](std::vector<std::string>& into) {
        return [&into](engine::Transform& t, int) -> engine::Transform* {
            into.push_back(t.object().name());
            return nullptr;
        };
    };
    EXPECT_EQ(TransformExtensions::BFSVisit<engine::Transform*>(top(), record(bfs), 0), nullptr);
    EXPECT_EQ(TransformExtensions::DFSVisit<engine::Transform*>(top(), record(dfs), 0), nullptr);
    // By level: Root, then A and the shallow Dup, then the deep Dup, A2 and Bare, then Under.
    // Inactive objects are visited as well.
    EXPECT_EQ(bfs, (std::vector<std::string>{"Root", "A", "Dup", "Dup", "A2", "Bare", "Under"}));
    EXPECT_EQ(dfs, (std::vector<std::string>{"Root", "A", "Dup", "A2", "Under", "Dup", "Bare"}));

    // The first result that is neither none nor the fail value.
    auto nameOf = [](engine::Transform& t, int) { return t.object().name(); };
    // The root yields "Root", which equals the fail value, so the walk goes on and A gives the
    // first real result.
    EXPECT_EQ(TransformExtensions::BFSVisit<std::string>(top(), nameOf, 0, std::string("Root")), "A");
    auto onlyDup = [](engine::Transform& t, int) { return t.object().name() == "Dup" ? &t : nullptr; };
    // The shallow Dup comes first by level but is passed as the fail value, so the deep one is
    // returned.
    EXPECT_EQ(TransformExtensions::BFSVisit<engine::Transform*>(top(), onlyDup, 0, &shallow->transform()),
              &deep->transform());
}

TEST_F(TransformExtensionsTest, NameAndTagSearchesFindTheFirstMatchOfTheirOrder) {
    EXPECT_EQ(TransformExtensions::FindChild_ByTag(top(), "X"), &shallow->transform());  // level 1 before level 2
    EXPECT_EQ(TransformExtensions::FindComponent_BFS<SearchMarker>(top(), "Dup")->label, "shallow");
    // Depth first goes down through A before it reaches the root's second child, so it meets the
    // deep Dup first.
    EXPECT_EQ(TransformExtensions::FindComponent_DFS<SearchMarker>(top(), "Dup")->label, "deep");
    engine::LogCapture log;
    EXPECT_EQ(TransformExtensions::FindComponent_BFS<SearchMarker>(top(), "Root"), nullptr);  // the root matches; no SearchMarker
    EXPECT_EQ(TransformExtensions::FindComponent<SearchMarker>(top(), "A/Dup", false)->label, "deep");
    // Bare has no marker of its own, so the search climbs to its parent.
    EXPECT_EQ(TransformExtensions::GetComponentsInParent<SearchMarker>(bare->transform())->label, "shallow");
    EXPECT_EQ(TransformExtensions::GetChildByName(top(), "Dup", false, false), &deep->transform());
    EXPECT_EQ(TransformExtensions::GetChildByName(top(), "Under", true, false), nullptr);  // below an inactive object
    // Differs from the call above only in the last flag, which lets the search go into inactive
    // objects.
    EXPECT_NE(TransformExtensions::GetChildByName(top(), "Under", true, true), nullptr);
}

TEST_F(TransformExtensionsTest, ComponentSearchMissesWriteTheirLines) {
    engine::LogCapture log;
    EXPECT_EQ(TransformExtensions::FindComponent_BFS<SearchMarker>(top(), "Zed"), nullptr);
    EXPECT_EQ(TransformExtensions::FindComponent_DFS<SearchMarker>(top(), "Bare"), nullptr);
    EXPECT_EQ(TransformExtensions::FindComponent<SearchMarker>(top(), "A/Zed", false), nullptr);
    EXPECT_EQ(TransformExtensions::FindComponent<SearchMarker>(top(), "A/Zed", true), nullptr);
    EXPECT_EQ(TransformExtensions::FindComponent<SearchMarker>(top(), "Dup/Bare", true), nullptr);
    std::vector<std::string> texts;
    for (const auto& line : log.lines) texts.push_back(line.text);
    // Five misses give only four lines. The A/Zed text appears once though that path is searched
    // twice, so the last flag decides whether a missing path is reported. The match is exact, so
    // an extra line or a corrected spelling fails too.
    EXPECT_EQ(texts, (std::vector<std::string>{"cann't find child transform Zed in Root", "Component is null, type = SearchMarker",
                                               "Transform is null, name = A/Zed", "Component is null, type = SearchMarker"}));
}

TEST_F(TransformExtensionsTest, GatheringPutsChildrenBeforeTheirNodeAndSkipsInactiveSubtrees) {
    std::vector<SearchMarker*> list;
    TransformExtensions::GetChildren<SearchMarker>(top(), false, list);
    // A2 is inactive, so it and Under are left out; deep comes before its parent a, and the root
    // has no marker to add.
    EXPECT_EQ(labels(list), (std::vector<std::string>{"deep", "a", "shallow"}));
    EXPECT_EQ(labels(TransformExtensions::FindComponentsInChildren<SearchMarker>(top(), true, true)),
              (std::vector<std::string>{"deep", "under", "a2", "a", "shallow"}));
    // The first flag alone differs from the call above: false puts each node before its children,
    // so a now leads deep, a2 and under. The second flag, true in both calls, takes in the
    // inactive branch.
    EXPECT_EQ(labels(TransformExtensions::FindComponentsInChildren<SearchMarker>(top(), false, true)),
              (std::vector<std::string>{"a", "deep", "a2", "under", "shallow"}));
}

TEST_F(TransformExtensionsTest, CoordinateSettersKeepTheOtherTwo) {
    engine::Transform& t = bare->transform();
    shallow->transform().setPosition({10.0f, 0.0f, 0.0f});
    t.setLocalPosition({1.0f, 2.0f, 3.0f});
    TransformExtensions::SetPositionX(t, 4.0f);
    EXPECT_EQ(t.position(), engine::Vector3(4.0f, 2.0f, 3.0f));
    // The parent stands at x = 10, so world x = 4 becomes local 4 - 10 = -6, while y and z stay as
    // they were.
    EXPECT_EQ(t.localPosition(), engine::Vector3(-6.0f, 2.0f, 3.0f));
    TransformExtensions::SetLocalPositionY(t, 7.0f);
    TransformExtensions::SetPositionZ(t, -1.0f);
    // The parent's z is 0, so setting world z to -1 gives the same local z, and the local y of 7
    // set just before survives.
    EXPECT_EQ(t.localPosition(), engine::Vector3(-6.0f, 7.0f, -1.0f));

    t.setLocalScale({2.0f, 2.0f, 2.0f});
    t.setLocalEulerAngles({0.0f, 90.0f, 0.0f});
    // Position, scale and rotation are all away from their defaults by now, so each of the three
    // resets is really tested.
    TransformExtensions::InitTransformLocal(t);
    EXPECT_EQ(t.localPosition(), engine::Vector3(0.0f));
    EXPECT_EQ(t.localScale(), engine::Vector3(1.0f));
    EXPECT_EQ(t.localRotation(), engine::quaternionIdentity());
}

}  // namespace
