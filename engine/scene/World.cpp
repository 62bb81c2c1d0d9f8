/*
 * Runs the frame and the life cycle of objects in two scenes: an active one that loads replace and
 * a kept one that stays. step sets the order: starts, fixed steps, update, late update, then
 * destruction, scene change and list clean-up once the hook walks are over. A component goes
 * through create, enable and start before it joins the hook lists, and its flags guard against
 * repeating a step. destroy and loadScene leave their work for the end of the frame, so hooks can
 * call them freely. New trees are built or cloned outside the world, then attached and activated.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneDocument.h"

namespace engine {
namespace {

constexpr unsigned kHookBits[3] = {1u, 2u, 4u};  // Component::kFixedBit, kUpdateBit, kLateBit

void forEachObject(Object& o, const std::function<void(Object&)>& fn) {
    fn(o);
    // Walks by index and reads the size again each turn, since fn may add children on the way. A
    // parent is visited before its children.
    for (std::size_t i = 0; i < o.children().size(); ++i) forEachObject(*o.children()[i], fn);
}

Object* findActiveByName(Object& o, std::string_view name) {
    // A hidden object hides everything below it, so the whole branch can be skipped.
    if (!o.activeInHierarchy()) return nullptr;
    if (o.name() == name) return &o;
    for (const auto& c : o.children())
        if (Object* f = findActiveByName(*c, name)) return f;
    return nullptr;
}

std::filesystem::path sceneFile(const std::filesystem::path& dir, const std::string& name) {
    std::filesystem::path exact = dir / (name + ".json");
    std::error_code ec;
    if (std::filesystem::exists(exact, ec)) return exact;
    // Scene names are matched without regard to case, as the game's callers expect.
    auto lower = [](std::string s) {
        // tolower is undefined for negative values, which a plain char may hold for bytes beyond
        // ASCII.
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
        return s;
    };
    const std::string wanted = lower(name + ".json");
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (lower(entry.path().filename().string()) == wanted) return entry.path();
    // Nothing matched, so the caller gets a path that doesn't exist and finds out when it tests or
    // reads it.
    return exact;
}

}  // namespace

World::World()
    : routines_(time_),
      delayedCalls_(time_),
      active_(std::make_unique<Scene>("Untitled")),
      kept_(std::make_unique<Scene>("DontDestroyOnLoad")) {}

World::~World() {
    // Tear the scenes down with their notifications while the services they may use still exist.
    for (Scene* scene : {active_.get(), kept_.get()})
        while (!scene->roots_.empty()) destroyNow(*scene->roots_.back());
    services_.clear();
}

// --- Frame ---------------------------------------------------------------------------------------

void World::step(double realSeconds) {
    if (realSeconds < 0.0) realSeconds = 0.0;
    ++time_.frameCount;
    time_.unscaledDeltaTime = realSeconds;
    time_.unscaledTime += realSeconds;
    // The cap comes before the scale: a 2 second hitch with a maximum of 0.1 and a time scale of
    // 0.5 advances the game by 0.05. The unscaled clock still takes the full 2 seconds.
    const double scaled = std::min(realSeconds, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += scaled;

    // Components join the hook lists here, after their start hook, so none gets an update before
    // it has started.
    runStarts();

    fixedAccumulator_ += scaled;
    // Rounded to the nearest whole number of steps and at least 1: a maximum of 0.1 with steps of
    // 0.02 allows 5.
    const int maxSteps = std::max(1, static_cast<int>(time_.maximumDeltaTime / time_.fixedDeltaTime + 0.5));
    int steps = 0;
    // The small tolerance lets a step run when rounding has left the accumulator a hair short of a
    // full one.
    while (fixedAccumulator_ + 1e-9 >= time_.fixedDeltaTime && steps < maxSteps) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        ++steps;
        ++time_.fixedStepCount;
        time_.fixedTime += time_.fixedDeltaTime;
        time_.inFixedStep = true;
        // Both kinds of update read deltaTime, so it holds the fixed step during this loop and the
        // frame's scaled time after it.
        time_.deltaTime = time_.fixedDeltaTime;
        runServices(&WorldService::beforeFixedStep);
        runHook(kFixed);
        runServices(&WorldService::afterFixedStep);
        routines_.run(RoutinePhase::FixedStep);
        time_.inFixedStep = false;
    }
    // Time that didn't fit is dropped, or slow frames would pile up ever more steps. With a
    // maximum of 0.1, a time scale of 3 and steps of 0.02, a slow frame adds 0.3, 5 steps use 0.1,
    // and the 0.2 left is cut to 0.02.
    if (steps == maxSteps) fixedAccumulator_ = std::min(fixedAccumulator_, time_.fixedDeltaTime);
    time_.deltaTime = scaled;

    runServices(&WorldService::beforeUpdate);
    runHook(kUpdate);
    routines_.run(RoutinePhase::Update);
    delayedCalls_.run();
    // An operation added by another's tick waits for the next frame, and walking by index copes
    // with the list growing.
    const std::size_t opCount = operations_.size();
    for (std::size_t i = 0; i < opCount; ++i)
        if (!operations_[i]->isDone()) operations_[i]->tick();
    runServices(&WorldService::afterUpdate);

    runHook(kLate);
    runServices(&WorldService::afterLateUpdate);
    routines_.run(RoutinePhase::EndOfFrame);
    runServices(&WorldService::endOfFrame);

    // Runs before the scene change, so objects destroyed this frame get their hooks while the old
    // scene is still in place.
    processDestroys();
    processSceneChange();
    std::erase_if(operations_, [](const auto& op) { return op->isDone(); });
    // Has to follow the destroys and the scene change, as both leave empty slots in the lists.
    compactLists();
}

// By index: a hook may add a service (one made on first use), which grows the list under the
// walk; the new service joins this same pass.
void World::runServices(void (WorldService::*hook)(World&)) {
    for (std::size_t i = 0; i < services_.size(); ++i) (services_[i].get()->*hook)(*this);
}

void World::track(std::shared_ptr<AsyncOperation> operation) {
    if (operation && !operation->isDone()) operations_.push_back(std::move(operation));
}

void World::runStarts() {
    // The queue is taken over whole, so components enabled by a start hook land in the emptied
    // member and start next frame.
    auto queue = std::move(startQueue_);
    startQueue_.clear();
    for (const auto& h : queue) {
        Component* c = h.get();
        if (!c) continue;
        // Cleared before the checks, or a component skipped here for being disabled could not be
        // queued again on its next enable.
        c->startQueued_ = false;
        if (c->started_ || c->destroyQueued_ || !c->live_) continue;  // re-queued when enabled again
        c->started_ = true;
        c->onStarted();
        // The start hook may have disabled or destroyed it, and such a component must not enter
        // the lists.
        if (c->live_ && !c->destroyQueued_) addToLists(*c);
    }
}

void World::runHook(HookList list) {
    auto& v = lists_[list];
    const std::size_t count = v.size();  // components joining during the walk wait for the next frame
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = v[i];
        if (!c) continue;
        switch (list) {
            case kFixed: c->onFixedUpdate(); break;
            case kUpdate: c->onUpdate(); break;
            case kLate: c->onLateUpdate(); break;
        }
        // The base hook marks itself unused: the type doesn't need this list.
        if (c->updateSlot_[list] == static_cast<int>(i) && (c->unusedHooks_ & kHookBits[list])) {
            // Reached when the slot is still this component's. One that disabled itself in the
            // hook has already emptied it, and may since have joined again at another slot.
            v[i] = nullptr;
            c->updateSlot_[list] = -1;
            listsDirty_ = true;
        }
    }
}

void World::addToLists(Component& c) {
    for (int l = 0; l < 3; ++l) {
        // The slot check keeps a component from being listed twice, the bit check from rejoining a
        // list whose hook it doesn't use.
        if (c.updateSlot_[l] >= 0 || (c.unusedHooks_ & kHookBits[l])) continue;
        c.updateSlot_[l] = static_cast<int>(lists_[l].size());
        lists_[l].push_back(&c);
    }
}

void World::removeFromLists(Component& c) {
    for (int l = 0; l < 3; ++l) {
        if (c.updateSlot_[l] < 0) continue;
        // Erasing would shift the entries behind it under a running walk; compactLists closes the
        // gaps at the end of the frame.
        lists_[l][static_cast<std::size_t>(c.updateSlot_[l])] = nullptr;
        c.updateSlot_[l] = -1;
        listsDirty_ = true;
    }
}

void World::compactLists() {
    if (!listsDirty_) return;
    for (int l = 0; l < 3; ++l) {
        auto& v = lists_[l];
        std::erase(v, nullptr);
        // Slots are renumbered to match the closed-up list: A, empty, B becomes A, B, and B's slot
        // goes from 2 to 1. With the old number, removing B would write to the wrong entry.
        for (std::size_t i = 0; i < v.size(); ++i) v[i]->updateSlot_[l] = static_cast<int>(i);
    }
    listsDirty_ = false;
}

std::size_t World::liveComponentCount() const {
    std::size_t n = 0;
    forEachRoot([&](Object& root) {
        forEachObject(root, [&](Object& o) {
            for (const auto& c : o.components())
                if (c->live_) ++n;
        });
    });
    return n;
}

// --- Lifecycle -----------------------------------------------------------------------------------

void World::createComponent(Component& c) {
    if (c.created_ || c.destroyQueued_) return;
    // Set before the hook, so a nested call can't create the component a second time.
    c.created_ = true;
    c.onCreated();
    if (componentListeners_.empty() || c.destroyQueued_) return;
    // A listener may bring about the component's removal, so the handle is asked again before each
    // call.
    const Handle<Component> alive(&c);
    for (std::size_t i = 0; i < componentListeners_.size() && alive.get(); ++i)
        componentListeners_[i]->componentCreated(c);
}

void World::addComponentListener(ComponentListener* listener) {
    if (listener && std::find(componentListeners_.begin(), componentListeners_.end(), listener) == componentListeners_.end())
        componentListeners_.push_back(listener);
}

void World::removeComponentListener(ComponentListener* listener) { std::erase(componentListeners_, listener); }

void World::enableComponent(Component& c) {
    if (c.live_ || c.destroyQueued_) return;
    // Set before the hook, so that enabling again from inside it does nothing and disabling takes
    // effect.
    c.live_ = true;
    c.onEnabled();
    if (!c.live_) return;  // it disabled itself
    // Start runs once in a component's life: one that has started goes straight back into the
    // lists, a new one waits for runStarts.
    if (c.started_) {
        addToLists(c);
    } else if (!c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.push_back(Handle<Component>(&c));
    }
}

void World::disableComponent(Component& c) {
    if (!c.live_) return;
    // Cleared first, so a disable from inside the hook does nothing. By the time onDisabled runs,
    // the component is out of the lists and its routines are stopped.
    c.live_ = false;
    removeFromLists(c);
    routines_.stopAllOwnedBy(&c);
    c.onDisabled();
}

// Creates and enables each component before going on to the next, and parents before children.
// Hooks may grow either list during the walk, hence the indexes; a component that was already
// activated on the way in is passed over thanks to its flags.
void World::activateTree(Object& object) {
    Handle<Object> self(&object);
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        createComponent(c);
        if (!self || !object.activeInHierarchy()) return;  // a creation step hid or removed it
        if (c.enabled_) enableComponent(c);
        if (!object.activeInHierarchy()) return;
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        Object& child = *object.children_[i];
        if (child.activeSelf_) activateTree(child);
        if (!object.activeInHierarchy()) return;
    }
}

void World::deactivateTree(Object& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) disableComponent(*object.components_[i]);
    // A child hidden by its own flag has nothing live below it, so its branch is skipped.
    for (std::size_t i = 0; i < object.children_.size(); ++i)
        if (object.children_[i]->activeSelf_) deactivateTree(*object.children_[i]);
}

void World::componentAdded(Component& c) {
    if (!c.object_->activeInHierarchy()) return;  // created when the object is first shown
    createComponent(c);
    if (c.enabled_ && c.object_->activeInHierarchy()) enableComponent(c);
}

void World::componentEnabledChanged(Component& c) {
    if (!c.object_->activeInHierarchy()) return;
    if (c.enabled_) {
        createComponent(c);
        enableComponent(c);
    } else {
        disableComponent(c);
    }
}

// The caller notes the old state before it changes anything. Moving an object from one visible
// parent to another, for example, leaves the state equal, and no hook runs.
void World::activeChanged(Object& object, bool wasActiveInHierarchy) {
    const bool now = object.activeInHierarchy();
    if (now == wasActiveInHierarchy) return;
    if (now) activateTree(object);
    else deactivateTree(object);
}

void World::setWorldRecursive(Object& object, World* world) {
    forEachObject(object, [world](Object& o) { o.world_ = world; });
}

void World::attachTree(std::unique_ptr<Object> root, Transform* parent, Scene* scene) {
    Object& o = *root;
    ENGINE_ASSERT(!o.world_, "attachTree takes a tree that belongs to no world");
    if (parent) {
        o.parent_ = &parent->object();
        o.transform_.markWorldStale();
        parent->object().children_.push_back(std::move(root));
        parent->object().hierarchyChanged();
    } else {
        o.scene_ = scene ? scene : active_.get();
        o.scene_->roots_.push_back(std::move(root));
    }
    // The whole tree gets its world before activation, so creation hooks anywhere in it can
    // already use it.
    setWorldRecursive(o, this);
    if (o.activeInHierarchy()) activateTree(o);
}

Object* World::createObject(std::string name, Transform* parent) {
    auto o = std::make_unique<Object>(std::move(name));
    Object* raw = o.get();
    attachTree(std::move(o), parent, nullptr);
    return raw;
}

// --- Instantiate ---------------------------------------------------------------------------------

namespace {

std::unique_ptr<Object> cloneStructure(const Object& src, CopyContext& ctx,
                                       std::vector<std::pair<Component*, const Component*>>& pairs) {
    auto copy = std::make_unique<Object>(src.name());
    copy->setTag(src.tag());
    copy->setLayer(src.layer());
    copy->setActive(src.activeSelf());
    Transform& t = copy->transform();
    t.setLocalPosition(src.transform().localPosition());
    t.setLocalRotation(src.transform().localRotation());
    t.setLocalScale(src.transform().localScale());
    ctx.remap[&src] = copy.get();
    ctx.remap[&src.transform()] = &copy->transform();
    for (const auto& c : src.components()) {
        // Things marked for destruction stay in the source's lists until the end of the frame, but
        // are left out of the copy.
        if (c->destroyQueued()) continue;
        Component* made = copy->addComponent(c->type());
        made->setEnabled(c->enabled());
        ctx.remap[c.get()] = made;
        pairs.emplace_back(made, c.get());
    }
    for (const auto& child : src.children()) {
        if (child->destroyQueued()) continue;
        copy->addBuiltChild(cloneStructure(*child, ctx, pairs));
    }
    return copy;
}

// The copy of `source` with its fields filled in, not yet in any world.
std::unique_ptr<Object> cloneTree(const Object& source) {
    CopyContext ctx;
    std::vector<std::pair<Component*, const Component*>> pairs;
    auto copy = cloneStructure(source, ctx, pairs);
    // Just the top object gets the suffix; names below it stay, so paths to its children work in
    // the copy as well.
    copy->setName(source.name() + "(Clone)");
    // Fields are copied once the whole tree exists, so references inside it can be remapped.
    for (auto [dst, src] : pairs)
        for (const FieldInfo& f : src->type().fields) f.copy(dst, src, ctx);
    return copy;
}

}  // namespace

Object* World::instantiate(const Object& source, Transform* parent) {
    auto copy = cloneTree(source);
    Object* raw = copy.get();
    if (!parent) {
        // A root copy of a nested live object lands where the source is in the world.
        raw->transform().setLocalPosition(source.transform().position());
        raw->transform().setLocalRotation(source.transform().rotation());
    }
    attachTree(std::move(copy), parent, nullptr);
    return raw;
}

Object* World::instantiate(const Object& source, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    auto copy = cloneTree(source);
    Object* raw = copy.get();
    if (parent) {
        raw->parent_ = &parent->object();  // placement below is in world space under the parent
        raw->transform().setPosition(position);
        raw->transform().setRotation(rotation);
        // The parent doesn't list the copy yet; attachTree makes the link on both sides.
        raw->parent_ = nullptr;
        raw->transform_.markWorldStale();  // anything read under the borrowed parent is void now
    } else {
        raw->transform().setLocalPosition(position);
        raw->transform().setLocalRotation(rotation);
    }
    attachTree(std::move(copy), parent, nullptr);
    return raw;
}

// --- Destroy -------------------------------------------------------------------------------------

void World::destroy(Object* object, double delaySeconds) {
    if (!object || object->destroyQueued_) return;
    if (delaySeconds > 0.0) {
        Handle<Object> h(object);
        // The object may be gone when the delay is over. The handle then gives null, which destroy
        // ignores.
        delayedCalls_.add(object, "", delaySeconds, 0.0, [this, h] { destroy(h.get()); });
        return;
    }
    // The flag is tested on entry, so asking twice queues the object once. It stays whole until
    // processDestroys.
    object->destroyQueued_ = true;
    destroyQueue_.push_back(Handle<Object>(object));
}

void World::destroy(Component* component) {
    if (!component || component->destroyQueued_) return;
    // Marked now so lookups stop finding it; the hooks run at the end of the frame.
    componentDestroyQueue_.push_back(Handle<Component>(component));
    component->destroyQueued_ = true;
}

void World::processDestroys() {
    // Destroy hooks may queue more objects or components, so this goes round until both queues are
    // empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (const auto& h : components)
            if (Component* c = h.get()) destroyComponentNow(*c);
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        // An object whose parent went earlier in the same batch is already gone, and its handle
        // gives null.
        for (const auto& h : objects)
            if (Object* o = h.get()) destroyNow(*o);
    }
}

void World::notifyDestroyed(Object& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        const bool wasCreated = c.created_;
        c.created_ = false;  // never twice
        c.destroyQueued_ = true;
        // Components of an object that was never shown were never created, so they get no destroy
        // hook either.
        if (wasCreated) c.onDestroyed();
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) notifyDestroyed(*object.children_[i]);
}

void World::destroyNow(Object& object) {
    object.destroyQueued_ = true;
    if (object.world_ && object.activeInHierarchy()) {
        // Disable first, as a hidden object would be; live flags are cleared even if a hook re-enables.
        deactivateTree(object);
    }
    // Hooks must not see it as live any more, even if a disable hook re-enabled something.
    forEachObject(object, [this](Object& o) {
        for (const auto& c : o.components_)
            if (c->live_) disableComponent(*c);
    });
    notifyDestroyed(object);
    // Detached after the hooks, so that they still find the object's parent and scene in place.
    std::unique_ptr<Object> owned = detach(object);
    // `owned` dies here: components, children and their handles go with it.
}

void World::destroyComponentNow(Component& component) {
    disableComponent(component);
    if (component.created_) {
        component.created_ = false;
        component.onDestroyed();
    }
    auto& list = component.object_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
    if (it != list.end()) list.erase(it);
}

std::unique_ptr<Object> World::detach(Object& object) {
    std::vector<std::unique_ptr<Object>>* list = nullptr;
    if (object.parent_) list = &object.parent_->children_;
    else if (object.scene_) list = &object.scene_->roots_;
    if (!list) return nullptr;
    auto it = std::find_if(list->begin(), list->end(), [&](const auto& p) { return p.get() == &object; });
    if (it == list->end()) return nullptr;
    std::unique_ptr<Object> owned = std::move(*it);
    list->erase(it);
    // Needs the old parent, so it comes before the link is cleared.
    if (owned->parent_) owned->parent_->hierarchyChanged();
    owned->parent_ = nullptr;
    // world_ is left as it is, which lets keepAcrossLoads put the tree into another scene's list
    // without attaching it anew.
    owned->scene_ = nullptr;
    owned->transform_.markWorldStale();
    return owned;
}

void World::keepAcrossLoads(Object* object) {
    if (!object) return;
    // Scenes list only roots, so keeping a nested object keeps the whole tree it belongs to.
    Object* root = &object->transform().root()->object();
    if (root->scene_ == kept_.get()) return;
    auto owned = detach(*root);
    if (!owned) return;
    owned->scene_ = kept_.get();
    kept_->roots_.push_back(std::move(owned));
}

// --- Finding -------------------------------------------------------------------------------------

void World::forEachRoot(const std::function<void(Object&)>& fn) const {
    // The active scene comes first, so its objects win over kept ones with the same name or tag.
    for (const Scene* scene : {active_.get(), kept_.get()})
        for (std::size_t i = 0; i < scene->roots_.size(); ++i) fn(*scene->roots_[i]);
}

Object* World::find(std::string_view name) const {
    Object* found = nullptr;
    const std::size_t slash = name.find('/');
    forEachRoot([&](Object& root) {
        if (found) return;
        if (slash == std::string_view::npos) {
            found = findActiveByName(root, name);
        } else if (root.name() == name.substr(0, slash)) {
            Transform* t = root.transform().find(name.substr(slash + 1));
            // Transform::find looks at hidden objects too, unlike findActiveByName, so the result
            // is tested here.
            if (t && t->object().activeInHierarchy()) found = &t->object();
        }
    });
    return found;
}

std::vector<Object*> World::findAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    forEachRoot([&](Object& root) {
        forEachObject(root, [&](Object& o) {
            if (o.compareTag(tag) && o.activeInHierarchy()) out.push_back(&o);
        });
    });
    return out;
}

Object* World::findWithTag(std::string_view tag) const {
    auto all = findAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

// --- Scenes --------------------------------------------------------------------------------------

SceneLoadOperation::SceneLoadOperation(std::string sceneName, int frames)
    : sceneName_(std::move(sceneName)), frames_(frames < 1 ? 1 : frames) {}

SceneLoadOperation::~SceneLoadOperation() = default;

void SceneLoadOperation::tick() {
    if (framesDone_ < frames_) {
        ++framesDone_;
        // Stops at 0.9, since the switch itself comes later in processSceneChange: over 3 frames
        // it goes 0.3, 0.6, 0.9.
        setProgress(0.9f * static_cast<float>(framesDone_) / static_cast<float>(frames_));
    }
}

bool World::hasScene(const std::string& name) const {
    std::error_code ec;
    return !name.empty() && std::filesystem::exists(sceneFile(scenesDir_, name), ec);
}

void World::loadScene(std::string name) {
    // Switches nothing yet. A later call before the switch replaces the name, so the last one
    // wins, and an empty name leaves nothing pending.
    pendingScene_ = std::move(name);
}

std::shared_ptr<SceneLoadOperation> World::loadSceneAsync(std::string name) {
    auto op = std::make_shared<SceneLoadOperation>(name, asyncLoadFrames_);
    std::error_code ec;
    if (!std::filesystem::exists(sceneFile(scenesDir_, name), ec)) {
        log::error(log::concat("scene \"", name, "\" not found in ", scenesDir_.string()));
        op->markFailed();
        return op;
    }
    // The document is read here in one go; the operation's frames only spread out the wait before
    // the switch.
    std::optional<SceneDocument> document = SceneDocument::read(sceneFile(scenesDir_, name));  // logs what is wrong
    if (!document) {
        op->markFailed();
        return op;
    }
    op->setDocument(std::make_shared<const SceneDocument>(std::move(*document)));
    pendingAsync_ = op;
    track(op);
    return op;
}

void World::processSceneChange() {
    if (!pendingScene_.empty()) {
        // Taken out before the switch, so a load requested by the new scene's hooks isn't lost. If
        // the document can't be read, the current scene stays.
        const std::string name = std::exchange(pendingScene_, std::string());
        if (auto doc = SceneDocument::read(sceneFile(scenesDir_, name))) switchToScene(*doc, name);
        return;
    }
    if (pendingAsync_ && pendingAsync_->readyToActivate()) {
        auto op = std::exchange(pendingAsync_, nullptr);
        if (std::shared_ptr<const SceneDocument> doc = op->document()) {
            // The local pointer keeps the document alive through the switch while the operation
            // lets go of it.
            op->setDocument(nullptr);
            switchToScene(*doc, op->sceneName());
        }
        // Marked after the switch, so whoever waits on the operation finds the new scene in place.
        op->markActivated();
    }
}

bool World::replaceScene(const SceneDocument& document) {
    switchToScene(document, document.name);
    return true;
}

void World::unloadActiveScene() {
    while (!active_->roots_.empty()) destroyNow(*active_->roots_.back());
}

void World::switchToScene(const SceneDocument& document, const std::string& name) {
    unloadActiveScene();
    processDestroys();  // whatever the unload hooks destroyed goes too
    active_ = std::make_unique<Scene>(name);
    time_.sceneLoadedAt = time_.time;
    static const Json kNoObjects = Json::array();
    const Json& objects = document.json.contains("objects") ? document.json["objects"] : kNoObjects;
    auto roots = buildObjects(objects, assets_, "scene " + name);
    // Every object of the scene exists before the first creation step runs.
    std::vector<Object*> attached;
    for (auto& root : roots) {
        Object* raw = root.get();
        raw->scene_ = active_.get();
        active_->roots_.push_back(std::move(root));
        setWorldRecursive(*raw, this);
        attached.push_back(raw);
    }
    for (Object* raw : attached) {
        if (exitCode_ != 0) break;  // a fatal start-up error: nothing more of the scene runs
        Handle<Object> h(raw);
        // A hidden root is passed over; its components are created when it is first shown.
        if (h && raw->activeInHierarchy()) activateTree(*raw);
    }
}

// --- Application ---------------------------------------------------------------------------------

namespace {
// Gives handles instead of calling hooks during the walk, because those hooks may change the
// trees. A component gone by its turn then gives null and is skipped.
std::vector<Handle<Component>> liveComponents(const World& world) {
    std::vector<Handle<Component>> out;
    world.forEachRoot([&](Object& root) {
        forEachObject(root, [&](Object& o) {
            for (const auto& c : o.components())
                if (c->isActiveAndEnabled()) out.emplace_back(c.get());
        });
    });
    return out;
}
}  // namespace

void World::applicationPause(bool paused) {
    for (const auto& h : liveComponents(*this))
        if (Component* c = h.get()) c->onApplicationPause(paused);
}

void World::applicationFocus(bool focused) {
    for (const auto& h : liveComponents(*this))
        if (Component* c = h.get()) c->onApplicationFocus(focused);
}

// Nothing is torn down here; the disable and destroy hooks of what is left run when the world is
// destroyed.
void World::applicationQuit() {
    for (const auto& h : liveComponents(*this))
        if (Component* c = h.get()) c->onApplicationQuit();
}

}  // namespace engine
