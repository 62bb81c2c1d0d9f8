#include "engine/anim/AnimationPose.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Object.h"

namespace engine {

namespace {

// Clips one component may keep bindings for. A component that goes through more distinct clips
// (clips added and replaced at run time) starts its bindings over rather than growing without end.
constexpr std::size_t kMaxClipMaps = 32;
// A total weight this close to 1 counts as full: no rest value is mixed in.
constexpr float kFullWeight = 0.999f;

// The rotation eulerToQuaternion makes (Y, then X, then Z: qy * qx * qz), multiplied out by hand:
// sampling turns thousands of keys a frame into rotations. An axis at the angle it had the last
// time this curve was turned takes the sine and cosine worked out then, the same numbers: between
// two keys that differ on one axis (most keys of a bone swing), on a curve that holds still and
// on a clip held at its end the other axes cost no sine. An axis at 0 costs none either.
template <class CurveTurn>
[[gnu::always_inline]] inline Quaternion rotationFromEuler(const Vector3& degrees, CurveTurn& last) {
    constexpr float kHalfDegToRad = 3.14159265358979323846f / 360.0f;
    auto half = [](float d, auto& axis, float& s, float& c) {
        if (d == axis.degrees) {
            s = axis.sin;
            c = axis.cos;
            return;
        }
        if (d == 0.0f) {
            s = 0.0f;
            c = 1.0f;
        } else {
            s = std::sin(d * kHalfDegToRad);
            c = std::cos(d * kHalfDegToRad);
        }
        axis = {d, s, c};
    };
    float sx, cx, sy, cy, sz, cz;
    half(degrees.x, last.x, sx, cx);
    half(degrees.y, last.y, sy, cy);
    half(degrees.z, last.z, sz, cz);
    return Quaternion(cy * cx * cz + sy * sx * sz,   // w
                      cy * sx * cz + sy * cx * sz,   // x
                      sy * cx * cz - cy * sx * sz,   // y
                      cy * cx * sz - sy * sx * cz);  // z
}

// TransformCurve::sample, with a forward scan: bone curves have a handful of keys, and this runs
// for every curve of every playing clip each frame.
[[gnu::always_inline]] inline Vector3 sampleCurve(const std::vector<TransformCurve::Key>& keys, float t) {
    const std::size_t n = keys.size();
    if (t <= keys[0].timeSeconds) return keys[0].value;
    if (t >= keys[n - 1].timeSeconds) return keys[n - 1].value;
    if (n > 16) {
        return TransformCurve::sampleKeys(keys, t);  // long curves take the binary search
    }
    std::size_t after = 1;
    while (keys[after].timeSeconds <= t) ++after;  // ends: t is below the last key's time
    const TransformCurve::Key& a = keys[after - 1];
    const TransformCurve::Key& b = keys[after];
    const float span = b.timeSeconds - a.timeSeconds;
    return span > 0.0f ? a.value + (b.value - a.value) * ((t - a.timeSeconds) / span) : b.value;
}

}  // namespace

void AnimationPose::begin(Object& root) {
    if (root_ != &root || rootHandle_.get() != &root) {
        root_ = &root;
        rootHandle_ = &root;
        channels_.clear();
        targets_.clear();
        previous_.clear();
        maps_.clear();
        boundVersion_ = root.hierarchyVersion();
        return;
    }
    if (root.hierarchyVersion() != boundVersion_) rebindAll();
}

void AnimationPose::clear() {
    root_ = nullptr;
    rootHandle_.reset();
    channels_.clear();
    targets_.clear();
    previous_.clear();
    maps_.clear();
    touched_ = false;
}

void AnimationPose::rebindAll() {
    boundVersion_ = root_->hierarchyVersion();
    previous_.swap(channels_);
    channels_.clear();
    targets_.clear();
    for (ClipMap& map : maps_) bind(map);
    previous_.clear();
}

int AnimationPose::channelFor(Transform& target, Property property) {
    const Handle<Transform> handle(&target);
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].property == property && channels_[i].target == handle) return static_cast<int>(i);
    Channel channel;
    channel.target = handle;
    channel.transform = &target;
    channel.property = property;
    auto kept = std::find_if(previous_.begin(), previous_.end(),
                             [&](const Channel& c) { return c.property == property && c.target == handle; });
    if (kept != previous_.end()) {
        channel.restVector = kept->restVector;
        channel.restRotation = kept->restRotation;
    } else {
        channel.restVector = property == Property::Scale ? target.localScale() : target.localPosition();
        channel.restRotation = target.localRotation();
    }
    channels_.push_back(channel);
    targets_.push_back({&target, property});
    return static_cast<int>(channels_.size()) - 1;
}

void AnimationPose::bind(ClipMap& map) {
    const auto& curves = map.clip->curves();
    map.channelOfCurve.assign(curves.size(), -1);
    map.turns.assign(curves.size(), CurveTurn{});
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const TransformCurve& curve = curves[i];
        if (curve.keys.empty()) continue;
        Transform* target = curve.path.empty() ? &root_->transform() : root_->transform().find(curve.path);
        if (!target) {
            log::warning(log::concat("animation on \"", root_->name(), "\": clip \"", map.clip->name(), "\" moves \"",
                                     curve.path, "\", which is not below it; that curve is skipped"));
            continue;
        }
        map.channelOfCurve[i] = channelFor(*target, curve.property);
    }
}

AnimationPose::ClipMap& AnimationPose::mapFor(const std::shared_ptr<const AnimationClipData>& clip) {
    for (ClipMap& map : maps_)
        if (map.clip == clip) return map;
    if (maps_.size() >= kMaxClipMaps) maps_.clear();
    maps_.push_back({clip, {}, {}});
    bind(maps_.back());
    return maps_.back();
}

void AnimationPose::add(const std::shared_ptr<const AnimationClipData>& clip, double clipTimeSeconds, float weight) {
    if (!root_ || !clip || clip->curves().empty() || !(weight > 0.0f)) return;
    ClipMap& map = mapFor(clip);
    const TransformCurve* curves = clip->curves().data();
    const int* channelOf = map.channelOfCurve.data();
    CurveTurn* turns = map.turns.data();
    Channel* channels = channels_.data();
    const std::size_t count = clip->curves().size();
    const float t = static_cast<float>(clipTimeSeconds);
    for (std::size_t i = 0; i < count; ++i) {
        const int index = channelOf[i];
        if (index < 0) continue;  // its path leads nowhere; bound curves have keys
        Channel& channel = channels[index];
        const Vector3 value = sampleCurve(curves[i].keys, t);
        if (channel.property == Property::Rotation) {
            Quaternion q = rotationFromEuler(value, turns[i]);
            // Same hemisphere as what is summed already, so a blend takes the short way round.
            if (channel.weight > 0.0f && glm::dot(channel.sumRotation, q) < 0.0f) q = -q;
            channel.sumRotation += q * weight;
        } else {
            channel.sumVector += value * weight;
        }
        channel.weight += weight;
    }
    touched_ = true;
}

void AnimationPose::set(const std::shared_ptr<const AnimationClipData>& clip, double clipTimeSeconds) {
    if (!root_ || !clip || clip->curves().empty()) return;
    ClipMap& map = mapFor(clip);
    const TransformCurve* curves = clip->curves().data();
    const int* channelOf = map.channelOfCurve.data();
    CurveTurn* turns = map.turns.data();
    const Target* targets = targets_.data();
    const std::size_t count = clip->curves().size();
    const float t = static_cast<float>(clipTimeSeconds);
    for (std::size_t i = 0; i < count; ++i) {
        const int index = channelOf[i];
        if (index < 0) continue;
        const Target& channel = targets[index];
        const Vector3 value = sampleCurve(curves[i].keys, t);
        switch (channel.property) {
            case Property::Rotation: channel.transform->setLocalRotation(rotationFromEuler(value, turns[i])); break;
            case Property::Position: channel.transform->setLocalPosition(value); break;
            case Property::Scale: channel.transform->setLocalScale(value); break;
        }
    }
}

void AnimationPose::apply() {
    if (!touched_) return;
    touched_ = false;
    for (Channel& channel : channels_) {
        if (!(channel.weight > 0.0f)) continue;
        if (Transform* target = channel.transform) {
            const float rest = channel.weight < kFullWeight ? 1.0f - channel.weight : 0.0f;
            if (channel.property == Property::Rotation) {
                Quaternion q = channel.sumRotation;
                if (rest > 0.0f) q += (glm::dot(q, channel.restRotation) < 0.0f ? -channel.restRotation
                                                                                : channel.restRotation) * rest;
                if (glm::dot(q, q) > 1e-12f) target->setLocalRotation(q);  // normalises
            } else {
                const float total = channel.weight + rest;
                const Vector3 v = (channel.sumVector + channel.restVector * rest) / total;
                if (channel.property == Property::Scale) target->setLocalScale(v);
                else target->setLocalPosition(v);
            }
        }
        channel.sumVector = Vector3(0.0f);
        channel.sumRotation = Quaternion(0.0f, 0.0f, 0.0f, 0.0f);
        channel.weight = 0.0f;
    }
}

}  // namespace engine
