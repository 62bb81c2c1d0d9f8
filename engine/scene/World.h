#pragma once
// World: everything that runs. It owns the scenes and their objects, the clocks, the routine
// scheduler, delayed calls, pending asynchronous operations and the engine services, and it
// drives one frame at a time through step():
//
//   1. pending onStarted calls (components enabled since the last frame)
//   2. physics steps owed by the scaled clock: services' beforeFixedStep (input), onFixedUpdate,
//      services' afterFixedStep, routines waiting a step
//   3. services' beforeUpdate (input), onUpdate, routines and delayed calls, asynchronous
//      operations, services' afterUpdate (tweens, animation poses)
//   4. onLateUpdate, services' afterLateUpdate, routines waiting for the end of the frame
//   5. destruction of everything destroyed during the frame, then a scene change if one is due
//
// Changes to the tree during a walk are deferred: destroys happen in step 5, and components added
// during a frame start at the beginning of the next.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Time.h"
#include "engine/routine/AsyncOperation.h"
#include "engine/routine/DelayedCalls.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/WorldService.h"

namespace engine {

class SceneLoadOperation;
struct SceneDocument;

// Told of each component the world creates (just after its onCreated), for code that keeps its own
// list of some kind of component (ComponentWatch) rather than walking the scene for it.
class ComponentListener {
public:
    virtual ~ComponentListener() = default;
    virtual void componentCreated(Component& component) = 0;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- Frame -------------------------------------------------------------------------------
    // Runs one frame of `realSeconds` of real time (scaled by the time scale for game time).
    void step(double realSeconds);
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    void setTimeScale(double scale) { time_.timeScale = scale < 0.0 ? 0.0 : scale; }
    RoutineScheduler& routines() { return routines_; }
    DelayedCalls& delayedCalls() { return delayedCalls_; }
    // Ticked once a frame until done; kept alive by the world meanwhile.
    void track(std::shared_ptr<AsyncOperation> operation);

    // --- Objects -----------------------------------------------------------------------------
    // A new empty object, live and active, at the root of the active scene or under `parent`.
    Object* createObject(std::string name, Transform* parent = nullptr);
    // A deep copy of `source` (a live object or a template's root) whose references inside the
    // copied tree point into the copy. The copy's name gets "(Clone)". Its components are created
    // and enabled before this returns. With a parent, the copy keeps the source's local placement.
    Object* instantiate(const Object& source, Transform* parent = nullptr);
    Object* instantiate(const Object& source, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
    // Destroyed at the end of the frame (after `delaySeconds` of game time when given).
    void destroy(Object* object, double delaySeconds = 0.0);
    void destroy(Component* component);
    // Moves a root object (or the root of `object`) to the scene kept across loads.
    void keepAcrossLoads(Object* object);

    // Active objects by name or tag, in the active scene and the kept scene.
    Object* find(std::string_view name) const;
    Object* findWithTag(std::string_view tag) const;
    std::vector<Object*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        forEachRoot([&](Object& root) {
            if (!found) found = root.getComponentInChildren<T>(includeInactive);
        });
        return found;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        forEachRoot([&](Object& root) {
            auto part = root.getComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), part.begin(), part.end());
        });
        return out;
    }
    void forEachRoot(const std::function<void(Object&)>& fn) const;

    // --- Scenes ------------------------------------------------------------------------------
    Scene& activeScene() { return *active_; }
    const Scene& activeScene() const { return *active_; }
    Scene& keptScene() { return *kept_; }
    // Where scene documents are found: <dir>/<name>.json.
    void setScenesFolder(std::filesystem::path dir) { scenesDir_ = std::move(dir); }
    void setAssetResolver(AssetResolver* resolver) { assets_ = resolver; }
    AssetResolver* assetResolver() const { return assets_; }
    // Replaces the active scene at the end of this frame.
    void loadScene(std::string name);
    // A document for the scene exists in the scenes folder (names match without regard to case),
    // so a load of it will not fall through; callers with a fallback ask first.
    bool hasScene(const std::string& name) const;
    // Loads over several frames; progress rises to 0.9, then the operation waits until
    // setAllowActivation(true), and the scene replaces the active one at the end of that frame.
    // The document is read at once: a scene that is missing or malformed (a file cut short, say)
    // gives an operation that is done and failed(), logged, and the active scene stays; the
    // caller goes elsewhere rather than wait for a scene that will never come.
    std::shared_ptr<SceneLoadOperation> loadSceneAsync(std::string name);
    // Builds a scene from a document now, replacing the active one (used by tests and start-up).
    bool replaceScene(const SceneDocument& document);
    // How many frames an asynchronous load takes to reach 0.9 (the loader's pace, for tests).
    void setAsyncLoadFrames(int frames) { asyncLoadFrames_ = frames < 1 ? 1 : frames; }
    int asyncLoadFrames() const { return asyncLoadFrames_; }

    // --- Application -------------------------------------------------------------------------
    void applicationPause(bool paused);
    void applicationFocus(bool focused);
    // The quit notification to every live component; the caller then stops stepping.
    void applicationQuit();
    // Ends the run after this frame; a non-zero code makes the program exit with it (a start-up
    // failure of the game, say), and objects of a scene being loaded that were not created yet
    // never are.
    void requestQuit(int exitCode = 0) {
        quitRequested_ = true;
        if (exitCode != 0) exitCode_ = exitCode;
    }
    bool quitRequested() const { return quitRequested_; }
    int exitCode() const { return exitCode_; }

    // --- Services ----------------------------------------------------------------------------
    template <class T, class... Args>
    T& addService(Args&&... args) {
        auto service = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *service;
        servicesByType_[std::type_index(typeid(T))] = service.get();
        services_.push_back(std::move(service));
        return ref;
    }
    // Adds a service of type T that findService<Base>() returns: an interface with several
    // implementations (a real one, a do-nothing one, a test's recording one). A later add under
    // the same Base replaces what findService returns; both stay owned by the world.
    template <class Base, class T, class... Args>
    T& addServiceAs(Args&&... args) {
        static_assert(std::is_base_of_v<Base, T> && std::is_base_of_v<WorldService, Base>);
        T& ref = addService<T>(std::forward<Args>(args)...);
        servicesByType_[std::type_index(typeid(Base))] = static_cast<WorldService*>(static_cast<Base*>(&ref));
        return ref;
    }
    template <class T>
    T* findService() const {
        auto it = servicesByType_.find(std::type_index(typeid(T)));
        return it == servicesByType_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Listeners are called in the order they were added; one may not add or remove listeners
    // from its call. Removing one that is not listed does nothing.
    void addComponentListener(ComponentListener* listener);
    void removeComponentListener(ComponentListener* listener);

    // --- Used by Object, Component and the document loader -----------------------------------
    void attachTree(std::unique_ptr<Object> root, Transform* parent, Scene* scene);
    void componentAdded(Component& component);
    void componentEnabledChanged(Component& component);
    void activeChanged(Object& object, bool wasActiveInHierarchy);
    std::size_t liveComponentCount() const;

private:
    enum HookList { kFixed = 0, kUpdate = 1, kLate = 2 };

    void runStarts();
    void runServices(void (WorldService::*hook)(World&));
    void runHook(HookList list);
    void addToLists(Component& c);
    void removeFromLists(Component& c);
    void compactLists();
    void activateTree(Object& object);
    void deactivateTree(Object& object);
    void createComponent(Component& c);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void processDestroys();
    void destroyNow(Object& object);
    void destroyComponentNow(Component& component);
    void notifyDestroyed(Object& object);
    void unloadActiveScene();
    void switchToScene(const SceneDocument& document, const std::string& name);
    void processSceneChange();
    void setWorldRecursive(Object& object, World* world);
    std::unique_ptr<Object> detach(Object& object);

    Time time_;
    double fixedAccumulator_ = 0.0;
    RoutineScheduler routines_;
    DelayedCalls delayedCalls_;
    std::vector<std::shared_ptr<AsyncOperation>> operations_;

    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> kept_;
    std::filesystem::path scenesDir_;
    AssetResolver* assets_ = nullptr;
    int asyncLoadFrames_ = 10;
    std::string pendingScene_;
    std::shared_ptr<SceneLoadOperation> pendingAsync_;

    std::vector<Handle<Component>> startQueue_;
    std::vector<Component*> lists_[3];
    bool listsDirty_ = false;
    std::vector<Handle<Object>> destroyQueue_;
    std::vector<Handle<Component>> componentDestroyQueue_;
    bool quitRequested_ = false;
    int exitCode_ = 0;

    std::vector<ComponentListener*> componentListeners_;  // before the services, which may own some
    std::vector<std::unique_ptr<WorldService>> services_;
    std::unordered_map<std::type_index, WorldService*> servicesByType_;
};

// An asynchronous scene load. Progress reaches 0.9 and holds there until activation is allowed;
// it is done (progress 1) once the new scene has replaced the old one.
class SceneLoadOperation final : public AsyncOperation {
public:
    SceneLoadOperation(std::string sceneName, int frames);
    ~SceneLoadOperation() override;
    const std::string& sceneName() const { return sceneName_; }
    // The scene could not be read (World::loadSceneAsync): the operation is done and loads nothing.
    bool failed() const { return failed_; }
    void markFailed() {
        failed_ = true;
        finish();
    }
    // The document read when the load was asked for; null once it has been activated or failed.
    std::shared_ptr<const SceneDocument> document() const { return document_; }
    void setDocument(std::shared_ptr<const SceneDocument> document) { document_ = std::move(document); }
    bool allowActivation() const { return allowActivation_; }
    void setAllowActivation(bool allow) { allowActivation_ = allow; }
    void tick() override;
    bool readyToActivate() const { return framesDone_ >= frames_ && allowActivation_; }
    void markActivated() { finish(); }

private:
    std::string sceneName_;
    int frames_;
    int framesDone_ = 0;
    bool allowActivation_ = true;
    bool failed_ = false;
    std::shared_ptr<const SceneDocument> document_;
};

}  // namespace engine
