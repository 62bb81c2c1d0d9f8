#pragma once
// TransformExtensions: searches over a transform's subtree (breadth-first, depth-first, by name,
// tag or path), component searches, and setters of single position coordinates. Every operation
// takes the transform it works on first. The two visits keep their own queue or stack, so deep
// trees cost no call depth.

#include <deque>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

class TransformExtensions {
public:
    TransformExtensions() = delete;

    // Visits the root, then its subtree level by level, children in order, and returns the first
    // result of `visit(transform, para)` that is neither none (a value-initialised TR, null for
    // pointers) nor `failRes`; `failRes` when there is none.
    template <class TR, class TP, class F>
    static TR BFSVisit(engine::Transform& root, F&& visit, const TP& para, const TR& failRes = TR{}) {
        std::deque<engine::Transform*> queue{&root};
        while (!queue.empty()) {
            engine::Transform* t = queue.front();
            queue.pop_front();
            TR r = visit(*t, para);
            if (found(r, failRes)) return r;
            for (int i = 0; i < t->childCount(); ++i) queue.push_back(t->child(i));
        }
        return failRes;
    }
    // The same over a depth-first visit: each transform before its children, children in order.
    template <class TR, class TP, class F>
    static TR DFSVisit(engine::Transform& root, F&& visit, const TP& para, const TR& failRes = TR{}) {
        std::vector<engine::Transform*> stack{&root};
        while (!stack.empty()) {
            engine::Transform* t = stack.back();
            stack.pop_back();
            TR r = visit(*t, para);
            if (found(r, failRes)) return r;
            for (int i = t->childCount() - 1; i >= 0; --i) stack.push_back(t->child(i));
        }
        return failRes;
    }

    // The first transform, breadth-first and the root included, whose object has the tag.
    static engine::Transform* FindChild_ByTag(engine::Transform& root, std::string_view tag);

    // The T of the first transform (root included) whose object is named `childName`, found
    // breadth-first / depth-first. A miss of either is logged.
    template <class T>
    static T* FindComponent_BFS(engine::Transform& root, std::string_view childName) {
        return componentOf<T>(root, childName, BFSVisit<engine::Transform*>(root, &named, childName));
    }
    template <class T>
    static T* FindComponent_DFS(engine::Transform& root, std::string_view childName) {
        return componentOf<T>(root, childName, DFSVisit<engine::Transform*>(root, &named, childName));
    }

    // The T of the descendant at `path` ("a/b/c"); misses are logged only with `reportError`.
    template <class T>
    static T* FindComponent(engine::Transform& root, std::string_view path, bool reportError) {
        engine::Transform* at = root.find(path);
        if (!at) {
            if (reportError) engine::log::error(engine::log::concat("Transform is null, name = ", path));
            return nullptr;
        }
        T* c = at->object().getComponent<T>();
        if (!c && reportError) engine::log::error("Component is null, type = " + typeName<T>());
        return c;
    }

    // The T on the transform itself or on its nearest ancestor that has one.
    template <class T>
    static T* GetComponentsInParent(engine::Transform& t) {
        return t.object().getComponentInParent<T>();
    }

    // Appends the T of every node of the subtree, each node's children (in order) before the node
    // itself. Below the start, an inactive object and its subtree are skipped unless
    // `includeInactive`.
    template <class T>
    static void GetChildren(engine::Transform& t, bool includeInactive, std::vector<T*>& list) {
        for (int i = 0; i < t.childCount(); ++i) {
            engine::Transform* c = t.child(i);
            if (!includeInactive && !c->object().activeSelf()) continue;
            GetChildren<T>(*c, includeInactive, list);
        }
        if (T* own = t.object().getComponent<T>()) list.push_back(own);
    }

    // With `recursive`, what GetChildren gathers; without, the object's own search of itself and
    // its children (the object first, then depth-first).
    template <class T>
    static std::vector<T*> FindComponentsInChildren(engine::Transform& t, bool recursive, bool includeInactive) {
        if (!recursive) return t.object().getComponentsInChildren<T>(includeInactive);
        std::vector<T*> list;
        GetChildren<T>(t, includeInactive, list);
        return list;
    }

    // The first descendant named `name`, each child tested before its own descendants; none when
    // the transform's own object is inactive and `includeInactive` is false. `recursive` has no
    // effect: the search always goes all the way down.
    static engine::Transform* GetChildByName(engine::Transform& t, std::string_view name, bool recursive,
                                             bool includeInactive);

    // Local position 0, scale 1, no rotation.
    static void InitTransformLocal(engine::Transform& t);
    // Replace one coordinate of the world / local position, keeping the other two.
    static void SetPositionX(engine::Transform& t, float x);
    static void SetPositionY(engine::Transform& t, float y);
    static void SetPositionZ(engine::Transform& t, float z);
    static void SetLocalPositionX(engine::Transform& t, float x);
    static void SetLocalPositionY(engine::Transform& t, float y);
    static void SetLocalPositionZ(engine::Transform& t, float z);

private:
    template <class TR>
    static bool found(const TR& r, const TR& failRes) {
        return !(r == TR{}) && !(r == failRes);
    }
    static engine::Transform* named(engine::Transform& t, std::string_view name) {
        return t.object().name() == name ? &t : nullptr;
    }
    template <class T>
    static std::string typeName() {
        if constexpr (requires { T::staticType(); }) return T::staticType().name;
        else return typeid(T).name();
    }
    template <class T>
    static T* componentOf(engine::Transform& root, std::string_view childName, engine::Transform* match) {
        if (!match) {
            engine::log::error(engine::log::concat("cann't find child transform ", childName, " in ", root.object().name()));
            return nullptr;
        }
        T* c = match->object().getComponent<T>();
        if (!c) engine::log::error("Component is null, type = " + typeName<T>());
        return c;
    }
};
