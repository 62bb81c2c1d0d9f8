#include "engine/anim/AnimationPose.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Object.h"

namespace engine {

namespace {

// Clips one component may keep bindings for. A component that goes through more distinct clips
// (clips added and replaced at run time) starts its bindings over rather than growing without end.
constexpr std::size_t kMaxClipMaps = 32;
// A total weight this close to 1 counts as full: no rest value is mixed in.
constexpr float kFullWeight = 0.999f;

}  // namespace

void AnimationPose::begin(Object& root) {
    if (root_ != &root || rootHandle_.get() != &root) {
        root_ = &root;
        rootHandle_ = &root;
        channels_.clear();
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
    previous_.clear();
    maps_.clear();
    touched_ = false;
}

void AnimationPose::rebindAll() {
    boundVersion_ = root_->hierarchyVersion();
    previous_.swap(channels_);
    channels_.clear();
    for (ClipMap& map : maps_) bind(map);
    previous_.clear();
}

int AnimationPose::channelFor(Transform& target, Property property) {
    const Handle<Transform> handle(&target);
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].property == property && channels_[i].target == handle) return static_cast<int>(i);
    Channel channel;
    channel.target = handle;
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
    return static_cast<int>(channels_.size()) - 1;
}

void AnimationPose::bind(ClipMap& map) {
    const auto& curves = map.clip->curves();
    map.channelOfCurve.assign(curves.size(), -1);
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
    maps_.push_back({clip, {}});
    bind(maps_.back());
    return maps_.back();
}

void AnimationPose::add(const std::shared_ptr<const AnimationClipData>& clip, double clipTimeSeconds, float weight) {
    if (!root_ || !clip || clip->curves().empty() || !(weight > 0.0f)) return;
    const ClipMap& map = mapFor(clip);
    const auto& curves = clip->curves();
    const float t = static_cast<float>(clipTimeSeconds);
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const int index = map.channelOfCurve[i];
        if (index < 0) continue;
        Channel& channel = channels_[static_cast<std::size_t>(index)];
        const Vector3 value = curves[i].sample(t);
        if (channel.property == Property::Rotation) {
            Quaternion q = eulerToQuaternion(value);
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

void AnimationPose::apply() {
    if (!touched_) return;
    touched_ = false;
    for (Channel& channel : channels_) {
        if (!(channel.weight > 0.0f)) continue;
        Transform* target = channel.target.get();
        if (target) {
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
