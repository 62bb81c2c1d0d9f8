#pragma once
// AnimatorController: the data of a state-machine animator, shared by every Animator that uses it.
// Loaded from JSON (the asset database hands it out by name):
//
//   { "parameters": [ {"name": "Tri_Huandan", "type": "trigger"},
//                     {"name": "Moving", "type": "bool", "default": false},
//                     {"name": "Speed", "type": "float", "default": 1.0} ],      // or "int"
//     "defaultState": "Daiji",                                                  // else the first state
//     "states": [ {"name": "Daiji", "clip": "gun_idle", "length": 2.0, "loop": true, "speed": 1.0},
//                 {"name": "Huandan", "clip": "gun_reload", "length": 1.2} ],
//     "transitions": [
//       {"from": "Any State", "to": "Huandan", "duration": 0.1,
//        "conditions": [{"parameter": "Tri_Huandan", "mode": "if"}]},
//       {"from": "Huandan", "to": "Daiji", "hasExitTime": true, "exitTime": 1.0, "duration": 0.0} ] }
//
// A state's "clip" is the resource path of an animation clip whose transform curves the state
// plays; the asset database finds it when it loads the controller (resolveClips). A state's
// "length" is its clip's length in seconds at speed 1 (by default the found clip's, else 1); "loop" defaults to
// false, "speed" to 1. A transition's "duration" is the blend in animator seconds, "exitTime" a
// normalized time of the source state, "offset" the normalized time the destination starts at,
// "canTransitionToSelf" (Any State only, default true) whether it may restart the current state.
// Condition modes: "if" / "ifNot" (triggers and bools), "greater" / "less" (floats and ints),
// "equals" / "notEqual" (ints) with a "threshold". Transitions are tried in the order listed, the
// Any State ones before those of the current state.
//
// Malformed entries (an unknown state or parameter, a transition with neither conditions nor an
// exit time) are logged with the controller's name and left out; the rest of the controller works.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClipData.h"
#include "engine/core/Json.h"
#include "engine/scene/Asset.h"

namespace engine {

enum class AnimatorParameterType { Trigger, Bool, Float, Int };

struct AnimatorParameter {
    std::string name;
    int nameHash = 0;  // Animator::stringToHash(name)
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = -1;  // index into AnimatorController::parameters()
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorStateData {
    std::string name;
    int nameHash = 0;
    std::string clip;            // empty: a state that plays no clip
    std::shared_ptr<const AnimationClipData> clipData;  // the clip found for `clip`; null: no motion
    float lengthSeconds = 1.0f;  // the clip's length at speed 1
    bool lengthGiven = false;    // written in the document, rather than taken from the clip
    bool loop = false;
    float speed = 1.0f;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;  // state index, or kAnyState
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;         // normalized time of the source state
    float durationSeconds = 0.0f;  // blend length in animator seconds; 0 switches at once
    float offset = 0.0f;           // normalized time the destination starts at
    bool canTransitionToSelf = true;
};

class AnimatorController final : public Asset {
public:
    static constexpr std::string_view kAnyStateName = "Any State";

    // Null (and a log line naming `name`) when the document has no usable state.
    static std::shared_ptr<AnimatorController> fromJson(const Json& document, std::string name);
    // Reads a controller document from disk; null (and a log line) when missing or malformed.
    static std::shared_ptr<AnimatorController> load(const std::filesystem::path& path);
    // Looks up every state's clip in `assets` (a missing one is logged there; its state keeps its
    // timing and moves nothing). A state without a written length takes its clip's. Called by the
    // asset loader before the controller is handed out.
    void resolveClips(AssetResolver& assets);

    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorStateData>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    int defaultState() const { return defaultState_; }
    int findState(std::string_view name) const;  // -1 when there is none
    int findParameter(std::string_view name) const;
    int findParameter(int nameHash) const;

private:
    // The parts of fromJson, one per list entry; `where` names the controller in log lines. An
    // entry that is not usable is logged and left out.
    void readParameter(const Json& p, const std::string& where);
    void readState(const Json& s, const std::string& where);
    void readDefaultState(const Json& document, const std::string& where);
    void readTransition(const Json& t, const std::string& label, const std::string& where);
    // False (logged) when the condition doesn't fit its parameter: the whole transition is left out.
    bool readCondition(const Json& cj, AnimatorTransition& transition, const std::string& label,
                       const std::string& where) const;

    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorStateData> states_;
    std::vector<AnimatorTransition> transitions_;
    int defaultState_ = 0;
};

}  // namespace engine
