#pragma once
// AnimationClipData: one clip of the clip-list animation (Animation): its length, how it wraps,
// its events and, optionally, simple transform curves that a window draws. Headless, only the
// timing counts. Loaded from JSON:
//
//   { "length": 1.5, "wrapMode": "loop",                       // once | loop | pingPong | clampForever
//     "events": [ {"time": 0.75, "function": "PlaySound", "float": 0, "int": 0, "string": ""} ],
//     "curves": [ {"path": "Bip001/Spine", "property": "position",   // or "rotation" (Euler), "scale"
//                  "keys": [ {"time": 0, "value": [0, 0, 0]}, {"time": 1.5, "value": [0, 1, 0]} ]} ] }
//
// An event's asset argument (a sound for the AudioEvent component, say) cannot be written in the
// document; code that builds events at run time sets AnimationEventArg::asset.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/scene/Asset.h"

namespace engine {

enum class WrapMode {
    Once,          // plays to the end, then stops and rewinds
    Loop,          // starts again at the end
    PingPong,      // runs back and forth
    ClampForever,  // holds the last moment and keeps playing until stopped
};

// The one argument an animation event passes to its function.
struct AnimationEventArg {
    float floatValue = 0.0f;
    int intValue = 0;
    std::string stringValue;
    std::shared_ptr<const Asset> asset;
};

struct AnimationEvent {
    float timeSeconds = 0.0f;  // in clip time, 0 .. the clip's length
    std::string function;
    AnimationEventArg arg;
};

// Keyframes of one transform property of the object or of a child at `path`, linearly interpolated.
struct TransformCurve {
    enum class Property { Position, Rotation, Scale };
    struct Key {
        float timeSeconds = 0.0f;
        Vector3 value{0.0f};  // rotation as Euler degrees
    };
    std::string path;  // "" for the animated object itself
    Property property = Property::Position;
    std::vector<Key> keys;  // sorted by time

    // The value at `timeSeconds`, held at the first and last keys; zero when there are no keys.
    Vector3 sample(float timeSeconds) const { return sampleKeys(keys, timeSeconds); }
    static Vector3 sampleKeys(const std::vector<Key>& keys, float timeSeconds);
};

class AnimationClipData final : public Asset {
public:
    AnimationClipData() = default;
    AnimationClipData(std::string name, float lengthSeconds, WrapMode wrapMode = WrapMode::Once);

    // Null (and a log line naming `name`) when the document is not a clip.
    static std::shared_ptr<AnimationClipData> fromJson(const Json& document, std::string name);
    static std::shared_ptr<AnimationClipData> load(const std::filesystem::path& path);

    float lengthSeconds() const { return lengthSeconds_; }
    WrapMode wrapMode() const { return wrapMode_; }
    const std::vector<AnimationEvent>& events() const { return events_; }
    const std::vector<TransformCurve>& curves() const { return curves_; }

    // Building a clip in code. Events are kept in time order; a time outside the clip is clamped.
    void addEvent(AnimationEvent event);
    void addCurve(TransformCurve curve) { curves_.push_back(std::move(curve)); }

private:
    float lengthSeconds_ = 1.0f;
    WrapMode wrapMode_ = WrapMode::Once;
    std::vector<AnimationEvent> events_;
    std::vector<TransformCurve> curves_;
};

}  // namespace engine
