/*
 * Guards one state's transition table: a refused change logs an error and leaves the table as it
 * was. FSMSystem reads it through GetOutputState and takes NullStateID as a refusal, which is why
 * that value may not be stored as a target.
 */
#include "game/battle/gun/FSMState.h"

#include <string>

#include "engine/core/Log.h"

void FSMState::AddTransition(Transition trans, StateID id) {
    if (trans == Transition::NullTransition) {
        engine::log::error("FSMState ERROR: NullTransition is not allowed for a real transition");
        return;
    }
    if (id == StateID::NullStateID) {
        engine::log::error("FSMState ERROR: NullStateID is not allowed for a real ID");
        return;
    }
    // The first entry wins; pointing a transition elsewhere takes a DeleteTransition first.
    if (map.contains(trans)) {
        engine::log::error(std::string("FSMState ERROR: State ") + std::string(enumName(stateID)) +
                           " already has transition " + std::string(enumName(trans)) +
                           "Impossible to assign to another state");
        return;
    }
    map.emplace(trans, id);
}

void FSMState::DeleteTransition(Transition trans) {
    if (trans == Transition::NullTransition) {
        engine::log::error("FSMState ERROR: NullTransition is not allowed");
        return;
    }
    // erase returns the number of entries removed, so one lookup both deletes and tells whether
    // there was anything to delete.
    if (map.erase(trans) > 0) return;
    engine::log::error(std::string("FSMState ERROR: Transition ") + std::string(enumName(trans)) + " passed to " +
                       std::string(enumName(stateID)) + " was not on the state's transition list");
}

StateID FSMState::GetOutputState(Transition trans) const {
    auto it = map.find(trans);
    return it == map.end() ? StateID::NullStateID : it->second;
}
