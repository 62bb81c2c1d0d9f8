/*
 * Turns a JSON document into a clip that the animation code can sample and fire events from.
 * Loading reads the bytes, parses them and hands the document to fromJson, which takes the length
 * and wrap mode first, then the events, then the curves. A bad file, document or length gives null
 * and an error line; a bad event, curve or key costs only itself and a warning. Events and parsed
 * keys end up in time order, which the binary searches here depend on.
 */
#include "engine/anim/AnimationClipData.h"

#include <algorithm>

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Matches exact spelling and leaves `out` alone on an unknown text, so fromJson keeps the Once it
// set beforehand.
bool parseWrapMode(const std::string& text, WrapMode& out) {
    if (text == "once") out = WrapMode::Once;
    else if (text == "loop") out = WrapMode::Loop;
    else if (text == "pingPong") out = WrapMode::PingPong;
    else if (text == "clampForever") out = WrapMode::ClampForever;
    else return false;
    return true;
}

bool parseProperty(const std::string& text, TransformCurve::Property& out) {
    if (text == "position") out = TransformCurve::Property::Position;
    else if (text == "rotation") out = TransformCurve::Property::Rotation;
    else if (text == "scale") out = TransformCurve::Property::Scale;
    else return false;
    return true;
}

float numberOr(const Json& j, const char* key, float fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

std::string stringOr(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A failure may leave `out` half written, so the caller has to drop the value, as fromJson does by
// skipping the key.
bool readVector3(const Json& j, Vector3& out) {
    if (!j.is_array() || j.size() != 3) return false;
    for (int i = 0; i < 3; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

}  // namespace

Vector3 TransformCurve::sampleKeys(const std::vector<Key>& keys, float timeSeconds) {
    if (keys.empty()) return Vector3(0.0f);
    if (timeSeconds <= keys.front().timeSeconds) return keys.front().value;
    if (timeSeconds >= keys.back().timeSeconds) return keys.back().value;
    // The two checks above put the time strictly between the first and last keys, so `after` is
    // neither begin nor end and `after - 1` exists. With keys at 0, 1, 1 and 2, time 1 finds the
    // key at 2, and the second key at 1 supplies the value.
    auto after = std::upper_bound(keys.begin(), keys.end(), timeSeconds,
                                  [](float t, const Key& k) { return t < k.timeSeconds; });
    auto before = after - 1;
    const float span = after->timeSeconds - before->timeSeconds;
    const float t = span > 0.0f ? (timeSeconds - before->timeSeconds) / span : 1.0f;
    // Keys (0, 0, 0) at 0 and (0, 1, 0) at 1.5, sampled at 0.75, give t = 0.5 and the value (0,
    // 0.5, 0).
    return before->value + (after->value - before->value) * t;
}

// A negative or NaN length fails the comparison and becomes 0, which keeps the clamp range in
// addEvent valid.
AnimationClipData::AnimationClipData(std::string name, float lengthSeconds, WrapMode wrapMode)
    : lengthSeconds_(lengthSeconds > 0.0f ? lengthSeconds : 0.0f), wrapMode_(wrapMode) {
    setName(std::move(name));
}

void AnimationClipData::addEvent(AnimationEvent event) {
    event.timeSeconds = std::clamp(event.timeSeconds, 0.0f, lengthSeconds_);
    // Searching for the first later event places a new one behind those of equal time, so ties
    // stay in the order they were added.
    auto at = std::upper_bound(events_.begin(), events_.end(), event.timeSeconds,
                               [](float t, const AnimationEvent& e) { return t < e.timeSeconds; });
    events_.insert(at, std::move(event));
}

std::shared_ptr<AnimationClipData> AnimationClipData::fromJson(const Json& document, std::string name) {
    const std::string where = "animation clip \"" + name + "\": ";
    if (!document.is_object()) {
        log::error(where + "not a JSON object");
        return nullptr;
    }
    // The fallback of -1 sends a missing or non-numeric length into the same rejection as a
    // negative one; 0 is accepted.
    const float length = numberOr(document, "length", -1.0f);
    if (length < 0.0f) {
        log::error(where + "no \"length\" of zero or more seconds");
        return nullptr;
    }
    WrapMode wrap = WrapMode::Once;
    if (const std::string text = stringOr(document, "wrapMode"); !text.empty() && !parseWrapMode(text, wrap))
        log::warning(where + "unknown wrap mode \"" + text + "\"; it plays once");
    auto clip = std::make_shared<AnimationClipData>(name, length, wrap);

    if (auto it = document.find("events"); it != document.end() && it->is_array()) {
        for (const Json& e : *it) {
            AnimationEvent event;
            event.function = e.is_object() ? stringOr(e, "function") : std::string();
            // A non-object entry has an empty function name, so the test stops there, before
            // looking up "time" in it.
            if (event.function.empty() || !e.contains("time") || !e["time"].is_number()) {
                log::warning(where + "event without a time or a function skipped");
                continue;
            }
            event.timeSeconds = e["time"].get<float>();
            // This only warns; addEvent does the move. In a clip of 1.5 seconds an event at 2
            // lands at 1.5.
            if (event.timeSeconds < 0.0f || event.timeSeconds > length)
                log::warning(where + "event \"" + event.function + "\" lies outside the clip; moved to its edge");
            event.arg.floatValue = numberOr(e, "float", 0.0f);
            event.arg.intValue = static_cast<int>(numberOr(e, "int", 0.0f));
            event.arg.stringValue = stringOr(e, "string");
            clip->addEvent(std::move(event));
        }
    }

    if (auto it = document.find("curves"); it != document.end() && it->is_array()) {
        for (const Json& c : *it) {
            TransformCurve curve;
            if (!c.is_object() || !parseProperty(stringOr(c, "property"), curve.property) || !c.contains("keys") ||
                !c["keys"].is_array()) {
                log::warning(where + "curve without a known property or keys skipped");
                continue;
            }
            // A missing path reads as empty, which means the animated object itself.
            curve.path = stringOr(c, "path");
            for (const Json& k : c["keys"]) {
                TransformCurve::Key key;
                if (!k.is_object() || !k.contains("time") || !k["time"].is_number() || !k.contains("value") ||
                    !readVector3(k["value"], key.value)) {
                    log::warning(where + "curve key without a time and a [x, y, z] value skipped");
                    continue;
                }
                key.timeSeconds = k["time"].get<float>();
                curve.keys.push_back(key);
            }
            // The sort is stable, so two keys sharing a time keep their document order and can
            // form a sudden jump.
            std::stable_sort(curve.keys.begin(), curve.keys.end(),
                             [](const auto& a, const auto& b) { return a.timeSeconds < b.timeSeconds; });
            clip->addCurve(std::move(curve));
        }
    }
    return clip;
}

std::shared_ptr<AnimationClipData> AnimationClipData::load(const std::filesystem::path& path) {
    const auto bytes = fileio::readAll(path);
    if (!bytes) {
        log::error("animation clip \"" + path.string() + "\" could not be read");
        return nullptr;
    }
    std::string error;
    const auto document = parseJson(*bytes, &error);
    if (!document) {
        log::error("animation clip \"" + path.string() + "\" is not valid JSON: " + error);
        return nullptr;
    }
    // The clip is named after the file without its extension: "Walk.json" gives "Walk".
    return fromJson(*document, path.stem().string());
}

}  // namespace engine
