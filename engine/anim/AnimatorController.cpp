/*
 * Turns a JSON description of an animation state machine into checked, index-based data. Loading
 * goes from file bytes to parsed JSON to one reader per list entry, and unusable entries are
 * logged and dropped, so later code can index without checking names again. Parameters and states
 * are read before the default state and the transitions, because those refer to them by name and
 * are stored as positions in the finished lists. Clips are attached in a separate pass, which may
 * also replace a state's length.
 */
#include "engine/anim/AnimatorController.h"

#include <cmath>
#include <typeindex>

#include "engine/anim/Animator.h"
#include "engine/core/FileIO.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// A value of the wrong type counts as missing: "speed": "2" gives the fallback, not 2.
float numberOr(const Json& j, const char* key, float fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

// Accepts JSON true and false alone; a 1 or 0 gives the fallback.
bool boolOr(const Json& j, const char* key, bool fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

std::string stringOr(const Json& j, const char* key, std::string fallback = {}) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// On an unknown word `out` keeps its earlier value, so callers must test the result before using
// it. Matching is exact, including case.
bool parseParameterType(const std::string& text, AnimatorParameterType& out) {
    if (text == "trigger") out = AnimatorParameterType::Trigger;
    else if (text == "bool") out = AnimatorParameterType::Bool;
    else if (text == "float") out = AnimatorParameterType::Float;
    else if (text == "int") out = AnimatorParameterType::Int;
    else return false;
    return true;
}

bool parseConditionMode(const std::string& text, AnimatorConditionMode& out) {
    if (text == "if") out = AnimatorConditionMode::If;
    else if (text == "ifNot") out = AnimatorConditionMode::IfNot;
    else if (text == "greater") out = AnimatorConditionMode::Greater;
    else if (text == "less") out = AnimatorConditionMode::Less;
    else if (text == "equals") out = AnimatorConditionMode::Equals;
    else if (text == "notEqual") out = AnimatorConditionMode::NotEqual;
    else return false;
    return true;
}

// Whether `mode` makes sense for a parameter of `type` (a trigger can only be tested as set).
bool modeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Trigger: return mode == AnimatorConditionMode::If;
        case AnimatorParameterType::Bool:
            return mode == AnimatorConditionMode::If || mode == AnimatorConditionMode::IfNot;
        case AnimatorParameterType::Float:
            return mode == AnimatorConditionMode::Greater || mode == AnimatorConditionMode::Less;
        case AnimatorParameterType::Int:
            return mode == AnimatorConditionMode::Greater || mode == AnimatorConditionMode::Less ||
                   mode == AnimatorConditionMode::Equals || mode == AnimatorConditionMode::NotEqual;
    }
    // Reached when `type` holds none of the enumerators; such a parameter fits no mode.
    return false;
}

}  // namespace

// Two failures are fatal, a missing "states" array and a list with no usable state; anything else
// costs just the entry concerned. With at least one state kept, the default index 0 is in range.
std::shared_ptr<AnimatorController> AnimatorController::fromJson(const Json& document, std::string name) {
    const std::string where = log::concat("animator controller \"", name, "\": ");
    if (!document.is_object() || !document.contains("states") || !document["states"].is_array()) {
        log::error(where + "no \"states\" list");
        return nullptr;
    }
    auto controller = std::make_shared<AnimatorController>();
    controller->setName(name);
    if (auto it = document.find("parameters"); it != document.end() && it->is_array())
        for (const Json& p : *it) controller->readParameter(p, where);
    // States must be in place before readDefaultState and readTransition run, since both look
    // names up in states_ and would reject names that are not there yet.
    for (const Json& s : document["states"]) controller->readState(s, where);
    if (controller->states_.empty()) {
        log::error(where + "no usable state");
        return nullptr;
    }
    controller->readDefaultState(document, where);
    if (auto it = document.find("transitions"); it != document.end() && it->is_array()) {
        int position = 0;
        // The counter advances for dropped entries too, so the label gives the zero-based place in
        // the document: if the first transition is skipped, the next is still "transition 1".
        for (const Json& t : *it) controller->readTransition(t, log::concat("transition ", position++), where);
    }
    return controller;
}

void AnimatorController::readParameter(const Json& p, const std::string& where) {
    AnimatorParameter param;
    // An entry that is not an object ends up with an empty name and so takes the same rejection
    // path as one with no name.
    param.name = p.is_object() ? stringOr(p, "name") : std::string();
    const std::string typeText = p.is_object() ? stringOr(p, "type") : std::string();
    if (param.name.empty() || !parseParameterType(typeText, param.type)) {
        log::warning(where + "parameter without a name or a known type skipped");
        return;
    }
    // Conditions find parameters by name, so a second entry with the same name could not be
    // reached through the lookup.
    if (findParameter(param.name) >= 0) {
        log::warning(where + "parameter \"" + param.name + "\" listed twice; the first is kept");
        return;
    }
    param.nameHash = Animator::stringToHash(param.name);
    // One "default" key feeds all three fields, whatever the type. A default of 2.6 gives float
    // 2.6, int 3 by rounding and bool false; a default of true gives 0, 0 and true.
    param.defaultFloat = numberOr(p, "default", 0.0f);
    param.defaultInt = static_cast<int>(std::lround(numberOr(p, "default", 0.0f)));
    param.defaultBool = boolOr(p, "default", false);
    parameters_.push_back(std::move(param));
}

void AnimatorController::readState(const Json& s, const std::string& where) {
    AnimatorStateData state;
    state.name = s.is_object() ? stringOr(s, "name") : std::string();
    // The Any State name is reserved: a real state called that could not be named as a source,
    // because readTransition takes the name as the wildcard.
    if (state.name.empty() || findState(state.name) >= 0 || state.name == kAnyStateName) {
        log::warning(where + "state without a name, or with a name already used, skipped");
        return;
    }
    state.nameHash = Animator::stringToHash(state.name);
    state.clip = stringOr(s, "clip");
    // Records that the key is present, which stops resolveClips from replacing the length with the
    // clip's.
    state.lengthGiven = s.contains("length");
    state.lengthSeconds = numberOr(s, "length", 1.0f);
    // The negated test rejects zero and negative lengths and would also catch NaN, which compares
    // false with everything.
    if (!(state.lengthSeconds > 0.0f)) {
        log::warning(where + "state \"" + state.name + "\" has no positive length; 1 s is used");
        state.lengthSeconds = 1.0f;
    }
    state.loop = boolOr(s, "loop", false);
    state.speed = numberOr(s, "speed", 1.0f);
    // Zero itself is accepted without a warning.
    if (state.speed < 0.0f) {
        log::warning(where + "state \"" + state.name + "\" has a negative speed; 0 is used");
        state.speed = 0.0f;
    }
    states_.push_back(std::move(state));
}

// Without a "defaultState" the index keeps its initial 0, the first state in the list. A name that
// matches nothing leads to the same index, but with a warning.
void AnimatorController::readDefaultState(const Json& document, const std::string& where) {
    const std::string defaultName = stringOr(document, "defaultState");
    if (defaultName.empty()) return;
    const int index = findState(defaultName);
    if (index < 0) log::warning(where + "default state \"" + defaultName + "\" is not a state; the first is used");
    defaultState_ = index < 0 ? 0 : index;
}

void AnimatorController::readTransition(const Json& t, const std::string& label, const std::string& where) {
    if (!t.is_object()) {
        log::warning(where + label + " is not an object; skipped");
        return;
    }
    AnimatorTransition transition;
    // A transition without "from" starts from Any State.
    const std::string from = stringOr(t, "from", std::string(kAnyStateName));
    const std::string to = stringOr(t, "to");
    transition.from = from == kAnyStateName ? AnimatorTransition::kAnyState : findState(from);
    transition.to = findState(to);
    // findState's "not found" and kAnyState are both -1, so the index alone can't tell a misspelt
    // source from the wildcard. Comparing the name separates them: "Any State" passes with -1,
    // while "Dajii" also gives -1 but is rejected.
    if ((from != kAnyStateName && transition.from < 0) || transition.to < 0) {
        log::warning(where + label + " names an unknown state (\"" + from + "\" -> \"" + to + "\"); skipped");
        return;
    }
    transition.hasExitTime = boolOr(t, "hasExitTime", false);
    transition.exitTime = numberOr(t, "exitTime", 1.0f);
    // Negative exit times and durations become 0, whereas the offset below is stored as written.
    if (transition.exitTime < 0.0f) transition.exitTime = 0.0f;
    transition.durationSeconds = numberOr(t, "duration", 0.0f);
    if (transition.durationSeconds < 0.0f) transition.durationSeconds = 0.0f;
    transition.offset = numberOr(t, "offset", 0.0f);
    transition.canTransitionToSelf = boolOr(t, "canTransitionToSelf", true);
    // One bad condition discards the whole transition, because keeping the rest would leave a
    // transition with fewer tests than the document asks for. The conditions gathered so far go
    // away with the local object.
    if (auto c = t.find("conditions"); c != t.end() && c->is_array())
        for (const Json& cj : *c)
            if (!readCondition(cj, transition, label, where)) return;
    if (transition.conditions.empty() && !transition.hasExitTime) {
        log::warning(where + label + " has neither conditions nor an exit time and would never end; skipped");
        return;
    }
    transitions_.push_back(std::move(transition));
}

// Resolves the parameter name to an index and checks the mode against that parameter's type. The
// mode defaults to "if", which suits triggers and bools; a condition on a float or int must name
// its mode or it is refused.
bool AnimatorController::readCondition(const Json& cj, AnimatorTransition& transition, const std::string& label,
                                       const std::string& where) const {
    AnimatorCondition condition;
    const std::string param = cj.is_object() ? stringOr(cj, "parameter") : std::string();
    condition.parameter = findParameter(param);
    const std::string modeText = cj.is_object() ? stringOr(cj, "mode", "if") : std::string();
    // The order of these tests matters: the index is checked first, so parameters_ is never read
    // at -1, and the mode is parsed before modeFits uses it.
    if (condition.parameter < 0 || !parseConditionMode(modeText, condition.mode) ||
        !modeFits(condition.mode, parameters_[condition.parameter].type)) {
        log::warning(where + label + " has a condition on \"" + param + "\" with mode \"" + modeText +
                     "\" that does not fit its parameter; skipped");
        return false;
    }
    condition.threshold = numberOr(cj, "threshold", 0.0f);
    transition.conditions.push_back(condition);
    return true;
}

std::shared_ptr<AnimatorController> AnimatorController::load(const std::filesystem::path& path) {
    const auto bytes = fileio::readAll(path);
    if (!bytes) {
        log::error("animator controller \"" + path.string() + "\" could not be read");
        return nullptr;
    }
    std::string error;
    const auto document = parseJson(*bytes, &error);
    if (!document) {
        log::error("animator controller \"" + path.string() + "\" is not valid JSON: " + error);
        return nullptr;
    }
    // The controller is named after the file without directory or extension: "anim/gun.json"
    // becomes "gun".
    return fromJson(*document, path.stem().string());
}

void AnimatorController::resolveClips(AssetResolver& assets) {
    for (AnimatorStateData& state : states_) {
        if (state.clip.empty()) continue;
        // The cast gives null when nothing was found or the asset is of another type; the state
        // then keeps the length it has.
        state.clipData = std::dynamic_pointer_cast<const AnimationClipData>(
            assets.resolve(std::type_index(typeid(AnimationClipData)), state.clip));
        // A state with no written length holds 1 s until now; with a clip of 2.4 s it becomes 2.4.
        // A clip of zero length is ignored, which keeps the length positive.
        if (state.clipData && !state.lengthGiven && state.clipData->lengthSeconds() > 0.0f)
            state.lengthSeconds = state.clipData->lengthSeconds();
    }
}

// The returned index stays valid because entries are appended to the list and not removed or
// reordered here.
int AnimatorController::findState(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::findParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

// If two names share a hash, the one listed first is returned.
int AnimatorController::findParameter(int nameHash) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].nameHash == nameHash) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
