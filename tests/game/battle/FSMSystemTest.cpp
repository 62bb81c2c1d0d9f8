/*
 * Tests the player's gun state machine, FSMSystem, and the per-state transition tables in
 * FSMState. One group builds the five real player states without a controller, sends a list of
 * requests and compares the current state ID and the log text. Another swaps in counting states to
 * see which hooks a transition runs. The rest feed null, repeated and absent entries to the
 * machine and to a single state. Refusals are reported through the log, so these tests create a
 * LogCapture before the calls whose lines they check.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "game/battle/gun/FSMSystem.h"
#include "game/battle/gun/PlayerStates.h"

namespace {

// A state that counts its entering and leaving calls.
class CountingState final : public FSMState {
public:
    // The ID is set before the table is filled, because a refused AddTransition names the state in
    // its error line. The pairs are handed over inside the constructor, so the list need not
    // outlive the call.
    CountingState(StateID id, std::initializer_list<std::pair<Transition, StateID>> table) {
        stateID = id;
        for (const auto& [t, to] : table) AddTransition(t, to);
    }
    void Update() override {}
    void DoBeforeEntering() override { ++entered; }
    void DoBeforeLeaving() override { ++left; }
    void Reason() override {}
    void Act() override {}
    // Counted apart from entering, since a death reaches the state through OnEnable.
    void OnEnable() override { ++enabled; }
    int entered = 0, left = 0, enabled = 0;
};

// The player's machine as the gun controller builds it (no controller: the dead state's death
// sequence then does nothing but its log line).
std::unique_ptr<FSMSystem> playerMachine() {
    auto fsm = std::make_unique<FSMSystem>();
    // The first state added becomes the current one, so each request list starts from DaijiState.
    // Adding another state first would change the expected results.
    fsm->AddState(std::make_unique<DaijiState>(nullptr));
    fsm->AddState(std::make_unique<KaiqiangdanfaState>(nullptr));
    fsm->AddState(std::make_unique<HuandanState>(nullptr));
    fsm->AddState(std::make_unique<SwappedGunsState>(nullptr));
    fsm->AddState(std::make_unique<DeadState>(nullptr));
    return fsm;
}

// One row of the table test: requests run in order from idle, and only the final state ID is
// compared.
struct RequestCase {
    std::string name;
    std::vector<Transition> requests;
    StateID expected;
    std::string line;  // an error line the last request writes; empty for none
};
class FSMSystemRequestTest : public testing::TestWithParam<RequestCase> {};

TEST_P(FSMSystemRequestTest, FollowsTheTablesAndRefusesWhatTheyLack) {
    const RequestCase& k = GetParam();
    auto fsm = playerMachine();
    // Created after the machine is built, so only lines written during the requests are judged.
    engine::LogCapture log;
    for (Transition t : k.requests) fsm->PerformTransition(t);
    EXPECT_EQ(fsm->CurrentStateID(), k.expected);
    // An empty line demands that no ERROR was logged by any request in the list. Otherwise the
    // text is looked up as a substring, which lets DeathFromFiring expect the plain death line
    // instead of an error.
    if (k.line.empty()) {
        EXPECT_FALSE(log.contains("ERROR"));
    } else {
        EXPECT_TRUE(log.contains(k.line)) << k.line;
    }
}

// Refused requests leave the ID where it was: after ToHuandan, a shot stays in HuandanState. ToRun
// shows that the ID can move by itself, because it becomes RunState although playerMachine adds no
// such state. Error texts must match character for character, including the double space before
// "for".
INSTANTIATE_TEST_SUITE_P(
    FSMSystem, FSMSystemRequestTest,
    testing::Values(
        RequestCase{"FirstShotFromIdle", {Transition::ToKaiqiangdanfa}, StateID::KaiqiangdanfaState, ""},
        RequestCase{"FurtherShotsStayFiring", {Transition::ToKaiqiangdanfa, Transition::ToKaiqiangdanfa},
                    StateID::KaiqiangdanfaState, ""},
        RequestCase{"SniperBackToIdle", {Transition::ToKaiqiangdanfa, Transition::ToDaiji}, StateID::DaijiState, ""},
        RequestCase{"SwapThenShot", {Transition::ToSwappedGuns, Transition::ToKaiqiangdanfa}, StateID::KaiqiangdanfaState, ""},
        RequestCase{"ShotWhileReloadingIsRefused", {Transition::ToHuandan, Transition::ToKaiqiangdanfa},
                    StateID::HuandanState,
                    "FSM ERROR: State HuandanState does not have a target state  for transition ToKaiqiangdanfa"},
        RequestCase{"NullRequestIsRefused", {Transition::NullTransition}, StateID::DaijiState,
                    "FSM ERROR: NullTransition is not allowed for a real transition"},
        RequestCase{"RunHasNoStateToGoTo", {Transition::ToRun}, StateID::RunState, ""},
        RequestCase{"DeathFromFiring", {Transition::ToKaiqiangdanfa, Transition::ToDead}, StateID::DeadState, "死亡"}),
    [](const auto& info) { return info.param.name; });

// Raw pointers are taken before the moves, since the machine owns the states afterwards and the
// counters are still to be read. Going from idle to firing runs neither hook; returning to idle
// runs firing's leaving and idle's second entering.
TEST(FSMSystem, OnlyAReturnToIdleRunsLeavingAndEntering) {
    FSMSystem fsm;
    // The list type is spelled out because make_unique cannot deduce a type from a bare braced
    // list.
    auto idle = std::make_unique<CountingState>(StateID::DaijiState, std::initializer_list<std::pair<Transition, StateID>>{
                                                    {Transition::ToKaiqiangdanfa, StateID::KaiqiangdanfaState}});
    auto firing = std::make_unique<CountingState>(StateID::KaiqiangdanfaState, std::initializer_list<std::pair<Transition, StateID>>{
                                                      {Transition::ToDaiji, StateID::DaijiState}, {Transition::ToDead, StateID::DeadState}});
    // The empty table matters: a second ToDead looked up here would find no target, so its success
    // shows that the lookup still uses the firing state.
    auto dead = std::make_unique<CountingState>(StateID::DeadState, std::initializer_list<std::pair<Transition, StateID>>{});
    CountingState* i = idle.get();
    CountingState* f = firing.get();
    CountingState* d = dead.get();
    fsm.AddState(std::move(idle));
    fsm.AddState(std::move(firing));
    fsm.AddState(std::move(dead));
    EXPECT_EQ(i->entered, 1);  // the first state added is entered
    fsm.PerformTransition(Transition::ToKaiqiangdanfa);
    EXPECT_EQ(f->entered, 0);
    EXPECT_EQ(i->left, 0);
    EXPECT_EQ(fsm.CurrentState(), f);
    fsm.PerformTransition(Transition::ToDaiji);
    EXPECT_EQ(f->left, 1);
    EXPECT_EQ(i->entered, 2);
    fsm.PerformTransition(Transition::ToKaiqiangdanfa);
    // Started just before the two deaths, so the count of 2 belongs to them alone.
    engine::LogCapture log;
    fsm.PerformTransition(Transition::ToDead);
    fsm.PerformTransition(Transition::ToDead);  // validated against the firing state, still current
    EXPECT_EQ(d->enabled, 2);
    EXPECT_EQ(fsm.CurrentStateID(), StateID::DeadState);
    // After death the ID and the state object differ: the ID reads DeadState while the current
    // object is still the firing state.
    EXPECT_EQ(fsm.CurrentState(), f);
    EXPECT_EQ(log.count("死亡"), 2);
}

// A null state is logged and not stored, so the DaijiState added next still becomes the current
// one. The duplicate is turned away by its ID, and the pointer comparison proves that the first
// object was kept rather than replaced.
TEST(FSMSystem, RefusesANullStateAndASecondStateOfOneId) {
    FSMSystem fsm;
    engine::LogCapture log;
    fsm.AddState(nullptr);
    EXPECT_TRUE(log.contains("FSM ERROR: Null reference is not allowed"));
    auto first = std::make_unique<DaijiState>(nullptr);
    FSMState* kept = first.get();
    fsm.AddState(std::move(first));
    fsm.AddState(std::make_unique<DaijiState>(nullptr));
    EXPECT_TRUE(log.contains("DaijiState 状态已被添加过"));
    EXPECT_EQ(fsm.CurrentState(), kept);
    fsm.DeleteState(StateID::HuandanState);
    EXPECT_TRUE(log.contains("FSM ERROR: Impossible to delete state HuandanState. It was not on the list of states"));
}

// Works on one state without a machine. DaijiState already has ToHuandan, ToDead and
// ToKaiqiangdanfa in its table, which is what makes the repeated entry and the double deletion
// below meaningful.
TEST(FSMState, RefusesNullAndRepeatedTransitionsWithTheirLines) {
    DaijiState idle(nullptr);
    engine::LogCapture log;
    idle.AddTransition(Transition::NullTransition, StateID::DeadState);
    idle.AddTransition(Transition::ToHuandan, StateID::NullStateID);
    idle.AddTransition(Transition::ToDead, StateID::HuandanState);
    idle.DeleteTransition(Transition::NullTransition);
    idle.DeleteTransition(Transition::ToKaiqiangdanfa);
    // The first deletion removed the entry, so this one finds nothing and writes the "was not on"
    // line.
    idle.DeleteTransition(Transition::ToKaiqiangdanfa);
    EXPECT_TRUE(log.contains("FSMState ERROR: NullTransition is not allowed for a real transition"));
    EXPECT_TRUE(log.contains("FSMState ERROR: NullStateID is not allowed for a real ID"));
    EXPECT_TRUE(log.contains("FSMState ERROR: State DaijiState already has transition ToDeadImpossible to assign to another state"));
    EXPECT_TRUE(log.contains("FSMState ERROR: NullTransition is not allowed"));
    EXPECT_TRUE(log.contains("FSMState ERROR: Transition ToKaiqiangdanfa passed to DaijiState was not on the state's transition list"));
    EXPECT_EQ(idle.GetOutputState(Transition::ToDead), StateID::DeadState);  // the first kept
    // NullStateID is the answer for a transition without an entry, which is why it is refused as a
    // target.
    EXPECT_EQ(idle.GetOutputState(Transition::ToKaiqiangdanfa), StateID::NullStateID);
}

}  // namespace
