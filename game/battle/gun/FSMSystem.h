#pragma once
// FSMSystem: the player's state machine. Owned by the gun controller and driven only by its
// explicit transition requests (first shot, sniper shot end, swap, death). It validates each
// request against the current state's table and records the new id; leaving idle stops the gun
// animator's playback mode; ToDead runs the dead state's death sequence.

#include <memory>
#include <vector>

#include "game/battle/gun/FSMState.h"

class FSMSystem {
public:
    FSMSystem() = default;

    StateID CurrentStateID() const { return currentStateID; }
    FSMState* CurrentState() const { return currentState; }

    // The first state added becomes the current one (its DoBeforeEntering runs); a null state or
    // a second state with an id already present is refused with one error line.
    void AddState(std::unique_ptr<FSMState> s);
    void DeleteState(StateID id);
    // Moves the machine along `trans` of the current state's table; a refused request logs one
    // error line and changes nothing.
    void PerformTransition(Transition trans);
    // Only for ToSwappedGuns: makes the state it leads to the current state object.
    FSMState* getFsmstateSwap(Transition trans);
    void UpDate();

private:
    FSMState* find(StateID id) const;

    std::vector<std::unique_ptr<FSMState>> states;
    StateID currentStateID = StateID::NullStateID;
    FSMState* currentState = nullptr;
};
