#pragma once
// FSMState: one state of the player's state machine, with its table of legal transitions. The
// gun controller builds the states (PlayerStates.h) and hands them to its FSMSystem; the
// operations named after engine callbacks (Update, OnEnable) are plain operations that only the
// machine calls.

#include <map>

#include "game/battle/gun/StateID.h"
#include "game/core/data/GunType.h"

class FSMState {
public:
    virtual ~FSMState() = default;

    StateID ID() const { return stateID; }

    // Adds `trans` -> `id` to the table; a null transition or id, or a transition already in the
    // table, is refused with one error line.
    void AddTransition(Transition trans, StateID id);
    // Removes `trans`; a null or unknown transition is refused with one error line.
    void DeleteTransition(Transition trans);
    // The state `trans` leads to, or NullStateID when it is not in the table.
    StateID GetOutputState(Transition trans) const;

    virtual void Update() = 0;
    virtual void DoBeforeEntering() = 0;
    virtual void DoBeforeLeaving() = 0;
    virtual void Reason() = 0;
    virtual void Act() = 0;
    virtual void OnEnable() {}
    // A gun change seen by the state; no state needs it and nothing calls it.
    virtual void CutGun(GunType) {}

protected:
    std::map<Transition, StateID> map;
    StateID stateID = StateID::NullStateID;
};
