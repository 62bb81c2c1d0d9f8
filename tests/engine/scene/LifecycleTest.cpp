/*
 * Records the order in which a component's lifecycle hooks run while objects are created, shown,
 * disabled, destroyed, instantiated and loaded from JSON. Each Probe writes its hooks to one
 * shared journal, which the fixture points at its own list for the length of a test. Creation and
 * enabling are logged inside the call that causes them, while start and update wait for a world
 * step, so tests clear the list between steps to isolate what one action adds. The later tests
 * also check that references between probes survive copying and saving.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneDocument.h"
#include "engine/scene/World.h"

namespace {

// Probes are built by the world from documents and copies, so they reach the list through this
// global instead of being handed it. While it is null, hooks are not recorded.
std::vector<std::string>* journal = nullptr;

// Writes every hook it gets to the journal as "<name>.<hook>".
class Probe : public engine::Component {
    ENGINE_COMPONENT(Probe)
public:
    template <class F>
    static void describe(F& f) {
        // Only described fields are read from a document or carried through a save. The onCreate
        // callback is left out, so a test has to set it by hand.
        f.field("label", &Probe::label);
        f.field("partner", &Probe::partner);
    }
    std::string label = "p";
    engine::Handle<Probe> partner;
    std::function<void(Probe&)> onCreate;

protected:
    void say(const char* hook) {
        if (journal) journal->push_back(label + "." + hook);
    }
    void onCreated() override {
        say("created");
        // The hook is logged before the callback runs, so whatever the callback creates appears
        // after this probe's "created" line.
        if (onCreate) onCreate(*this);
    }
    void onEnabled() override { say("enabled"); }
    void onStarted() override { say("started"); }
    void onUpdate() override { say("update"); }
    void onDisabled() override { say("disabled"); }
    void onDestroyed() override { say("destroyed"); }
};

class LifecycleTest : public testing::Test {
protected:
    void SetUp() override {
        journal = &lines;
        // The documents name their component type as text, so Probe has to be registered before
        // any of them is loaded.
        engine::ComponentRegistry::add<Probe>();
    }
    // The fixture's members are destroyed after TearDown, the world first. With the journal
    // cleared, hooks run by that destruction record nothing.
    void TearDown() override { journal = nullptr; }
    void frame() { world.step(1.0 / 60.0); }

    std::vector<std::string> lines;
    engine::World world;
};

// The two probes refer to each other, so the first reference names an object that comes later in
// the document and can't be resolved in a single forward pass.
engine::SceneDocument twoObjectScene() {
    engine::SceneDocument doc;
    doc.name = "Two";
    doc.json = engine::Json::parse(R"({"objects": [
        {"name": "A", "id": "a", "components": [{"type": "Probe", "fields": {"label": "a", "partner": {"ref": "b"}}}]},
        {"name": "B", "id": "b", "components": [{"type": "Probe", "fields": {"label": "b", "partner": {"ref": "a"}}}]}
    ]})");
    return doc;
}

TEST_F(LifecycleTest, SceneComponentsAreCreatedInDocumentOrderAndAllStartBeforeAnyUpdate) {
    world.replaceScene(twoObjectScene());
    frame();
    const std::vector<std::string> expected = {"a.created", "a.enabled", "b.created", "b.enabled",
                                               "a.started", "b.started", "a.update",  "b.update"};
    EXPECT_EQ(lines, expected);
    auto* a = world.find("A")->getComponent<Probe>();
    auto* b = world.find("B")->getComponent<Probe>();
    EXPECT_EQ(a->partner.get(), b);  // forward reference resolved
    EXPECT_EQ(b->partner.get(), a);
}

TEST_F(LifecycleTest, ComponentAddedDuringAFrameStartsNextFrame) {
    engine::Object* o = world.createObject("O");
    frame();
    lines.clear();
    auto* p = o->addComponent<Probe>();
    EXPECT_EQ(lines, (std::vector<std::string>{"p.created", "p.enabled"}));
    EXPECT_TRUE(p->isActiveAndEnabled());
    lines.clear();
    frame();
    EXPECT_EQ(lines, (std::vector<std::string>{"p.started", "p.update"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersCreationUntilShownAndDisabledComponentGetsNoUpdates) {
    engine::Object* o = world.createObject("O");
    o->setActive(false);
    auto* p = o->addComponent<Probe>();
    // A whole frame passes while the object is hidden, which shows that creation waits for the
    // object to be shown and not just for the next step.
    frame();
    EXPECT_TRUE(lines.empty());
    o->setActive(true);
    EXPECT_EQ(lines, (std::vector<std::string>{"p.created", "p.enabled"}));
    frame();
    // This drops the lines from creation, start and the first update, leaving the disable call and
    // the frame after it to account for what follows.
    lines.clear();
    p->setEnabled(false);
    frame();
    EXPECT_EQ(lines, (std::vector<std::string>{"p.disabled"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesThenReadGone) {
    engine::Object* o = world.createObject("O");
    auto* p = o->addComponent<Probe>();
    engine::Handle<engine::Object> handle(o);
    engine::Handle<Probe> component(p);
    frame();
    world.destroy(o);
    EXPECT_TRUE(handle);  // still there until the frame ends
    lines.clear();
    // The destroy was queued before this step, so the probe still gets one last update before it
    // is disabled and destroyed at the end of the frame.
    frame();
    EXPECT_FALSE(handle);
    EXPECT_FALSE(component);
    EXPECT_EQ(lines, (std::vector<std::string>{"p.update", "p.disabled", "p.destroyed"}));
}

TEST_F(LifecycleTest, InstantiateCreatesSynchronouslyAndRemapsReferencesInsideTheCopy) {
    auto doc = engine::Json::parse(R"({"name": "Pair", "id": "root",
        "components": [{"type": "Probe", "fields": {"label": "root", "partner": {"ref": "kid"}}}],
        "children": [{"name": "Kid", "id": "kid", "components": [{"type": "Probe", "fields": {"label": "kid"}}]}]})");
    auto tmpl = engine::Template::fromJson(doc, nullptr, "Pair");
    ASSERT_TRUE(tmpl);
    EXPECT_TRUE(lines.empty());  // a template never runs
    engine::Object* copy = world.instantiate(tmpl->root());
    EXPECT_EQ(copy->name(), "Pair(Clone)");
    EXPECT_EQ(lines, (std::vector<std::string>{"root.created", "root.enabled", "kid.created", "kid.enabled"}));
    auto* rootProbe = copy->getComponent<Probe>();
    auto* kidProbe = copy->transform().find("Kid")->object().getComponent<Probe>();
    EXPECT_EQ(rootProbe->partner.get(), kidProbe);
    // The copied reference must lead to the copy's own Kid. One still pointing at the template's
    // Kid would tie every instance to an object that never runs.
    EXPECT_NE(rootProbe->partner.get(), tmpl->root().transform().child(0)->object().getComponent<Probe>());
}

TEST_F(LifecycleTest, InstantiateInsideACreationStepRunsTheNestedCreationAtOnce) {
    auto tmpl = engine::Template::fromJson(
        engine::Json::parse(R"({"name": "Inner", "components": [{"type": "Probe", "fields": {"label": "inner"}}]})"),
        nullptr, "Inner");
    engine::Object* o = world.createObject("Outer");
    // Hiding the object first delays onCreated until setActive(true), which leaves time to set the
    // label and the callback that it uses.
    o->setActive(false);
    auto* outer = o->addComponent<Probe>();
    outer->label = "outer";
    outer->onCreate = [&](Probe& self) {
        self.world().instantiate(tmpl->root());
        journal->push_back("after-instantiate");
    };
    o->setActive(true);
    // The inner probe is both created and enabled before instantiate returns, while the outer one
    // is enabled only after its own creation step has finished.
    EXPECT_EQ(lines, (std::vector<std::string>{"outer.created", "inner.created", "inner.enabled", "after-instantiate",
                                               "outer.enabled"}));
}

TEST_F(LifecycleTest, SceneRoundTripKeepsStructureFieldsAndReferences) {
    world.replaceScene(twoObjectScene());
    std::vector<const engine::Object*> roots;
    for (const auto& r : world.activeScene().roots()) roots.push_back(r.get());
    const engine::Json saved = engine::saveObjects(roots);

    engine::World other;
    engine::SceneDocument doc{"Again", engine::Json{{"objects", saved}}};
    other.replaceScene(doc);
    std::vector<const engine::Object*> roots2;
    for (const auto& r : other.activeScene().roots()) roots2.push_back(r.get());
    // Saving the reloaded scene must give equal JSON, so anything the loader dropped or the saver
    // wrote differently the second time would show up here.
    EXPECT_EQ(engine::saveObjects(roots2), saved);
    auto* a = other.find("A")->getComponent<Probe>();
    EXPECT_EQ(a->partner.get(), other.find("B")->getComponent<Probe>());
}

}  // namespace
