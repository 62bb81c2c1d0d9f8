#pragma once
// AnimationPose: the transform curves of the clips one animation component plays, bound to the
// transforms they name below the component's object and mixed into one pose each frame. Owned by
// that component (Animation or Animator); the animation system drives it once a frame, after the
// frame's updates and before late update:
//
//   pose.begin(object);                 // rebinds when the tree below `object` changed
//   pose.add(clipA, 0.4, 0.75f);        // clip, clip time in seconds, weight
//   pose.add(clipB, 0.1, 0.25f);
//   pose.apply();                       // writes the local position / rotation / scale
//
// or, for the common frame with one clip at full weight, pose.begin(object); pose.set(clip, 0.4);
//
// Binding: each curve's path ("" for the object itself, "Bip001/Spine" for a descendant) is looked
// up once and kept; it is looked up again only when the object's hierarchy version moves (a child
// added, removed, renamed or reordered anywhere below it). A path that leads nowhere is logged
// once per binding and its curve is skipped.
//
// Mixing: positions and scales are weighted sums, rotations normalised weighted quaternion sums.
// A transform property that the added clips touch with a total weight below 1 (a blend from a clip
// that animates it to one that doesn't) takes the rest of the weight from its rest value: the
// value it had when it was first bound. Properties no clip touched this frame are left as they
// are, so a stopped clip leaves its last pose.
//
// After the first frames of a clip nothing here allocates: the channels and curve maps are kept.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/AnimationClipData.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class Object;
class Transform;

class AnimationPose {
public:
    // Starts a frame's pose on `root`'s tree. Rebinds every known clip when the tree changed.
    void begin(Object& root);
    // Samples `clip` at `clipTimeSeconds` (already wrapped into the clip) with `weight` in 0 .. 1.
    // A weight of 0 or a clip without curves adds nothing.
    void add(const std::shared_ptr<const AnimationClipData>& clip, double clipTimeSeconds, float weight);
    // Writes the mixed values of this frame onto the bound transforms.
    void apply();
    // Writes `clip` sampled at `clipTimeSeconds` straight onto the transforms, as add() with weight
    // 1 and apply() would, for a frame in which it is the only clip. Not to be mixed with add().
    void set(const std::shared_ptr<const AnimationClipData>& clip, double clipTimeSeconds);
    // Forgets every binding and rest value (the component's clips were replaced wholesale).
    void clear();

    // How many transform properties are bound, for tests and benchmarks.
    int channelCount() const { return static_cast<int>(channels_.size()); }

private:
    using Property = TransformCurve::Property;
    // The half-angle sine and cosine a rotation curve's axis was last turned into a quaternion
    // with, at which angle (degrees): asked again at the same angle, they are not worked out again.
    struct AxisTurn {
        float degrees = 0.0f;
        float sin = 0.0f;
        float cos = 1.0f;
    };
    struct CurveTurn {
        AxisTurn x, y, z;
    };
    struct Channel {
        Handle<Transform> target;
        // The same transform, used while sampling. Valid as long as boundVersion_ is the root's
        // hierarchy version: taking a transform out from below the root (destroying or moving it)
        // raises that version, and begin() binds again before anything is written.
        Transform* transform = nullptr;
        Property property = Property::Position;
        Vector3 restVector{0.0f};  // position or scale at first bind
        Quaternion restRotation{1.0f, 0.0f, 0.0f, 0.0f};
        // This frame's sums.
        Vector3 sumVector{0.0f};
        Quaternion sumRotation{0.0f, 0.0f, 0.0f, 0.0f};
        float weight = 0.0f;
    };
    // What set() reads of a channel, kept apart from the sums and rest values: a frame of one
    // clip per figure reads no more than this of each bone's channel.
    struct Target {
        Transform* transform;
        Property property;
    };
    struct ClipMap {
        std::shared_ptr<const AnimationClipData> clip;
        std::vector<int> channelOfCurve;  // -1 for a curve whose path leads nowhere
        std::vector<CurveTurn> turns;     // by curve; read for rotation curves only
    };

    ClipMap& mapFor(const std::shared_ptr<const AnimationClipData>& clip);
    void bind(ClipMap& map);
    int channelFor(Transform& target, Property property);
    void rebindAll();

    Object* root_ = nullptr;
    Handle<Object> rootHandle_;
    std::uint64_t boundVersion_ = 0;
    std::vector<Channel> channels_;
    std::vector<Target> targets_;  // channels_[i]'s transform and property
    std::vector<ClipMap> maps_;
    std::vector<Channel> previous_;  // kept across a rebind so rest values survive it
    bool touched_ = false;
};

}  // namespace engine
