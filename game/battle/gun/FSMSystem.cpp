/*
 * Owns the states and moves between them on request. Two members describe the position:
 * currentState is the object whose table judges a request, and currentStateID is the id that
 * UpDate runs. They can differ, since ToDead changes the id alone and getFsmstateSwap changes the
 * object alone. The first state added becomes current, so the order of the AddState calls matters.
 */
#include "game/battle/gun/FSMSystem.h"

#include <string>

#include "engine/core/Log.h"

namespace {
std::string nameOf(StateID id) { return std::string(enumName(id)); }
std::string nameOf(Transition t) { return std::string(enumName(t)); }
}  // namespace

// Returns null for an unknown id; callers test for it.
FSMState* FSMSystem::find(StateID id) const {
    for (const auto& s : states)
        if (s->ID() == id) return s.get();
    return nullptr;
}

void FSMSystem::AddState(std::unique_ptr<FSMState> s) {
    if (!s) {
        engine::log::error("FSM ERROR: Null reference is not allowed");
        return;
    }
    if (states.empty()) {
        states.push_back(std::move(s));
        // The raw pointer stays valid as the vector grows, because the state itself lives on the
        // heap and only its owner moves.
        currentState = states.back().get();
        currentStateID = currentState->ID();
        currentState->DoBeforeEntering();
        return;
    }
    if (find(s->ID())) {
        engine::log::error(nameOf(s->ID()) + " 状态已被添加过");
        return;
    }
    states.push_back(std::move(s));
}

void FSMSystem::DeleteState(StateID id) {
    for (auto it = states.begin(); it != states.end(); ++it)
        if ((*it)->ID() == id) {
            // Cleared before the erase frees the object. Later requests are then refused, as
            // PerformTransition finds no table to consult.
            if (currentState == it->get()) currentState = nullptr;
            states.erase(it);
            return;
        }
    engine::log::error("FSM ERROR: Impossible to delete state " + nameOf(id) + ". It was not on the list of states");
}

void FSMSystem::PerformTransition(Transition trans) {
    if (trans == Transition::NullTransition) {
        engine::log::error("FSM ERROR: NullTransition is not allowed for a real transition");
        return;
    }
    const StateID id = currentState ? currentState->GetOutputState(trans) : StateID::NullStateID;
    if (id == StateID::NullStateID) {
        engine::log::error("FSM ERROR: State " + nameOf(currentStateID) + " does not have a target state  for transition " +
                           nameOf(trans));
        return;
    }
    // Leaving idle (any valid request made in idle) would stop the gun animator's recorder
    // playback; this engine's animator has none, so there is nothing to stop.
    currentStateID = id;
    // The dead state is run through OnEnable and does not become currentState, so the old state's
    // table keeps judging later requests.
    if (trans == Transition::ToDead) {
        if (FSMState* target = find(id)) {
            target->OnEnable();
            engine::log::chatter("死亡");
            return;
        }
        engine::log::error("FsmState 不包含此状态");
    }
    FSMState* found = find(currentStateID);
    // Only this transition runs the leaving and entering hooks; the others switch the object
    // without them.
    if (trans == Transition::ToDaiji) {
        if (currentState) currentState->DoBeforeLeaving();
        currentState = found;
        if (currentState) currentState->DoBeforeEntering();
        return;
    }
    if (found) currentState = found;
}

// Follows the swap entry in the current table and returns the new state object, or null when
// refused. currentStateID keeps its old value.
FSMState* FSMSystem::getFsmstateSwap(Transition trans) {
    if (trans != Transition::ToSwappedGuns || !currentState) return nullptr;
    FSMState* found = find(currentState->GetOutputState(trans));
    if (!found) {
        engine::log::error("FsmState 不包含此状态");
        return nullptr;
    }
    currentState = found;
    return found;
}

void FSMSystem::UpDate() {
    if (currentStateID == StateID::NullStateID) return;
    if (FSMState* s = find(currentStateID)) s->Update();
}
