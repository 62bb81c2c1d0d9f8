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
//
// A listener that returns true from hearsDescendantRenderers() hears the renderers of its object
// and of all its descendants as one: it is seen while any of them is seen, and hears once when
// the first of them comes into view and once when the last leaves. An enemy on the root of its
// model thus follows its body's renderers however some of them are hidden. Such a listener no
// longer hears its own object's renderers one by one.

namespace engine {

class VisibilityListener {
public:
    virtual ~VisibilityListener() = default;
    virtual void onBecameVisible() {}
    virtual void onBecameInvisible() {}
    // Asked whenever a renderer below changes; the answer should not change over the listener's life.
    virtual bool hearsDescendantRenderers() const { return false; }

private:
    friend class RenderRegistry;
    bool subtreeSeen_ = false;  // the registry's last answer for a subtree listener
};

}  // namespace engine
