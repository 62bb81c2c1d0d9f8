#pragma once
// The concrete states of the player's state machine. RoleState gives every state the way to die
// (ToDead -> DeadState) and to run (ToRun -> RunState). The gun controller builds them in this
// order: DaijiState (idle, the initial state), KaiqiangdanfaState (firing), HuandanState
// (reloading), SwappedGunsState (swapping) and DeadState. Their Reason/Act checks are kept for
// completeness; the machine is driven only by the controller's explicit requests.

#include "game/battle/gun/FSMState.h"

class PlayerCon;

class RoleState : public FSMState {
public:
    // `owner` is the controller whose machine holds the state, so it outlives the state; the
    // states act on it and on no other.
    explicit RoleState(PlayerCon* owner);
    void Update() override {}
    void DoBeforeEntering() override {}
    void DoBeforeLeaving() override {}
    void Act() override {}
    // The death check: hit points at 0 or below request ToDead unless already dead.
    void Reason() override;

protected:
    PlayerCon* owner_;
};

class DaijiState final : public RoleState {
public:
    explicit DaijiState(PlayerCon* owner);
};

class KaiqiangdanfaState final : public RoleState {
public:
    explicit KaiqiangdanfaState(PlayerCon* owner);
    void Act() override;
    void Reason() override;
    float timer = 0.0f;
};

class HuandanState final : public RoleState {
public:
    explicit HuandanState(PlayerCon* owner);
    void Reason() override;
};

class SwappedGunsState final : public RoleState {
public:
    explicit SwappedGunsState(PlayerCon* owner);
    void Reason() override;
};

// Never added to the machine by the controller; kept so the table's ToRun target exists as a type.
class RunState final : public RoleState {
public:
    explicit RunState(PlayerCon* owner);
    void OnEnable() override;
};

class DeadState final : public RoleState {
public:
    explicit DeadState(PlayerCon* owner);
    // The death sequence: stop the input, tilt the camera to look at the sky over 1 s, fade in the
    // battle screen's death image, then report the battle lost.
    void OnEnable() override;
};
