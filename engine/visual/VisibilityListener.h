#pragma once
// VisibilityListener: implemented by a component that wants to know when a renderer on its own
// object comes into or goes out of every camera's view:
//
//   class NpcBasic : public engine::Component, public engine::VisibilityListener { ... };
//
// The render registry calls these once a frame, after the late updates, for each change it sees
// (see RenderRegistry). A renderer that is disabled, hidden or removed while seen counts as going
// out of view; the listener hears it even when it is itself disabled or hidden, so lists of what
// is on screen stay true. A destroyed object hears nothing: its listeners go with it.

namespace engine {

class VisibilityListener {
public:
    virtual ~VisibilityListener() = default;
    virtual void onBecameVisible() {}
    virtual void onBecameInvisible() {}
};

}  // namespace engine
