/*
 * Pins down the contract of the static event bus: constant keys are checked for argument shape at
 * compile time, run-time keys by a true or false result and a log line, and string names form a
 * second channel with its own rule for repeats. The bus is global, so the fixture empties it
 * before and after a test. BusEar components own the listeners and write what they hear into the
 * fixture's lines through the journal pointer, which is how the tests compare the order and number
 * of calls. The key table is checked last, without the fixture.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/core/events/EventManager.h"

namespace {

// Wrong shapes must not compile where the key is a constant.
using HpListener = void (*)(float, float);
static_assert(EventListenerFor<UIButtonEvent::PlayerHp, HpListener>);
static_assert(!EventListenerFor<UIButtonEvent::PlayerHp, void (*)(int, int)>);
static_assert(!EventListenerFor<UIButtonEvent::PlayerHp, void (*)(float)>);
static_assert(!EventListenerFor<UIButtonEvent::PlayerHit, void (*)(bool)>);
static_assert(EventListenerFor<UIButtonEvent::PlayerHit, decltype([] {})>);
static_assert(!EventListenerFor<UIButtonEvent::IsHead, decltype([](int) {})>);
// A const reference binds to the bool without converting it, so it counts as the same shape,
// unlike the int above.
static_assert(EventListenerFor<UIButtonEvent::IsHead, decltype([](const bool&) {})>);
// The second type is what a float variable deduces to when it is forwarded, so senders can pass
// variables as well as temporaries.
static_assert(EventArgumentsFor<UIButtonEvent::PlayerHp, float, float&>);
static_assert(!EventArgumentsFor<UIButtonEvent::PlayerHp, double, double>);  // narrowing
static_assert(!EventArgumentsFor<UIButtonEvent::PlayerHp, float>);
static_assert(!EventArgumentsFor<UIButtonEvent::MissionRed, bool, int>);
// A sender can pass nullptr where the key carries a sprite.
static_assert(EventArgumentsFor<UIButtonEvent::SetIconSprite, std::nullptr_t>);

// Points at the running test's lines between SetUp and TearDown and is null otherwise; say() then
// drops the text.
std::vector<std::string>* journal = nullptr;

// The owner that listeners are tied to. It has a method for each shape used here, and onTouch and
// onOther share one signature so that two listeners can differ by method alone.
class BusEar : public engine::Component {
    ENGINE_COMPONENT(BusEar)
public:
    std::string label = "ear";
    void onHp(float hp, float fraction) { say(engine::log::concat("hp ", hp, " ", fraction)); }
    void onGold() { say("gold"); }
    void onTouch(const std::any&) { say("touch"); }
    void onOther(const std::any&) { say("other"); }
    void say(const std::string& what) const {
        if (journal) journal->push_back(label + ":" + what);
    }
};

class EventManagerTest : public testing::Test {
protected:
    void SetUp() override {
        // Listeners live in static state, so some left by an earlier test would otherwise be
        // called here.
        EventManager::clearAll();
        journal = &lines;
    }
    void TearDown() override {
        // Runs before the members are destroyed, so the bus lets go of the listeners while their
        // world still exists.
        EventManager::clearAll();
        journal = nullptr;
    }
    // The world owns the component; the returned pointer is good until its object is destroyed.
    BusEar* ear(const std::string& label) {
        BusEar* e = world.createObject(label)->addComponent<BusEar>();
        e->label = label;
        return e;
    }

    std::vector<std::string> lines;
    engine::World world;
};

TEST_F(EventManagerTest, BroadcastAndSendWithoutListenersDoNothing) {
    engine::LogCapture log;
    EventManager::Broadcast<UIButtonEvent::PlayerHit>();
    EventManager::Broadcast<UIButtonEvent::PlayerHp>(1.0f, 0.5f);
    EventManager::Send("TouchUp");
    // Removing a key or a name that was never added is allowed and logs nothing.
    EventManager::Removemag(UIButtonEvent::PlayerHit);
    EventManager::UnRegisterAll("TouchUp");
    EXPECT_TRUE(log.lines.empty());
    // The broadcasts above must not create an entry for the key as a side effect.
    EXPECT_FALSE(EventManager::hasKey(UIButtonEvent::PlayerHit));
}

TEST_F(EventManagerTest, ListenersRunInOrderOfAdditionWithTheBroadcastArguments) {
    BusEar* a = ear("a");
    BusEar* b = ear("b");
    // b is added first although a was created first, so the expected order can only come from the
    // calls to AddEvent.
    EventManager::AddEvent<UIButtonEvent::PlayerHp>(b, &BusEar::onHp);
    EventManager::AddEvent<UIButtonEvent::PlayerHp>(a, [a](float hp, float) { a->say(engine::log::concat("lambda ", hp)); });
    EventManager::AddEvent<UIButtonEvent::PlayerHp>(a, &BusEar::onHp);
    EventManager::Broadcast<UIButtonEvent::PlayerHp>(80.0f, 0.8f);
    EXPECT_EQ(lines, (std::vector<std::string>{"b:hp 80 0.8", "a:lambda 80", "a:hp 80 0.8"}));
}

TEST_F(EventManagerTest, AListenerAddedTwiceRunsTwiceAndRemovingTheKeyDropsThemAll) {
    BusEar* a = ear("a");
    EventManager::AddEvent<UIButtonEvent::FreshMainGold>(a, &BusEar::onGold);
    // Unlike the string channel, a key keeps repeats: one broadcast gives two lines.
    EventManager::AddEvent<UIButtonEvent::FreshMainGold>(a, &BusEar::onGold);
    EventManager::Broadcast<UIButtonEvent::FreshMainGold>();
    EXPECT_EQ(lines.size(), 2u);

    EventManager::Removemag(UIButtonEvent::FreshMainGold);
    EXPECT_FALSE(EventManager::hasKey(UIButtonEvent::FreshMainGold));
    EventManager::Broadcast<UIButtonEvent::FreshMainGold>();
    // Still 2: the broadcast after the removal reached nobody.
    EXPECT_EQ(lines.size(), 2u);

    EventManager::AddEvent<UIButtonEvent::FreshMainGold>(a, &BusEar::onGold);  // a fresh list
    EventManager::Broadcast<UIButtonEvent::FreshMainGold>();
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_EQ(EventManager::listenerCount(UIButtonEvent::FreshMainGold), 1u);
}

TEST_F(EventManagerTest, ChangesMadeByAListenerTakeEffectFromTheNextBroadcast) {
    BusEar* a = ear("a");
    BusEar* b = ear("b");
    // The first listener removes the key while it is being broadcast and then adds a new listener.
    // The running broadcast must still reach "second", although its key is gone, and must not
    // reach "added".
    EventManager::AddEvent<UIButtonEvent::PlayerHit>(a, [a, b] {
        a->say("first");
        EventManager::Removemag(UIButtonEvent::PlayerHit);
        EventManager::AddEvent<UIButtonEvent::PlayerHit>(b, [b] { b->say("added"); });
    });
    EventManager::AddEvent<UIButtonEvent::PlayerHit>(b, [b] { b->say("second"); });
    EventManager::Broadcast<UIButtonEvent::PlayerHit>();
    EXPECT_EQ(lines, (std::vector<std::string>{"a:first", "b:second"}));
    lines.clear();
    // Now the changes show: the removal dropped both old listeners, so "added" is alone on the new
    // list.
    EventManager::Broadcast<UIButtonEvent::PlayerHit>();
    EXPECT_EQ(lines, (std::vector<std::string>{"b:added"}));
}

TEST_F(EventManagerTest, StringChannelKeepsEachListenerOncePerNameInOrderOfLastRegistration) {
    BusEar* a = ear("a");
    BusEar* b = ear("b");
    // The enum key and the string "TouchUp" name the same channel, so the calls below may mix
    // them. The list goes a:touch, then b:touch and a:other join, and the last call takes a:touch
    // out and puts it at the end.
    EventManager::Register(UIButtonEvent::TouchUp, a, &BusEar::onTouch);
    EventManager::Register("TouchUp", b, &BusEar::onTouch);
    EventManager::Register("TouchUp", a, &BusEar::onOther);  // another operation: another listener
    EventManager::Register("TouchUp", a, &BusEar::onTouch);  // again: moves to the end
    EventManager::Send("TouchUp");
    EXPECT_EQ(lines, (std::vector<std::string>{"b:touch", "a:other", "a:touch"}));

    lines.clear();
    // A listener is identified by owner and method together: this leaves a's onOther and b's
    // onTouch registered.
    EventManager::UnRegister("TouchUp", a, &BusEar::onTouch);
    EventManager::UnRegister("TouchUp", a, &BusEar::onTouch);  // nothing left to remove
    EventManager::UnRegister(UIButtonEvent::TouchUp, b, &BusEar::onTouch);
    EventManager::UnRegister("TouchUp", a, &BusEar::onOther);
    EventManager::Send(UIButtonEvent::TouchUp);
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(EventManager::hasName("TouchUp"));  // the name stays until UnRegisterAll

    EventManager::UnRegisterAll(UIButtonEvent::TouchUp);
    EXPECT_FALSE(EventManager::hasName("TouchUp"));
}

TEST_F(EventManagerTest, ListenersOfADestroyedOwnerAreNeverCalledAndAreDropped) {
    BusEar* gone = ear("gone");
    BusEar* kept = ear("kept");
    EventManager::AddEvent<UIButtonEvent::PlayerHp>(gone, &BusEar::onHp);
    // The lambda holds a raw pointer to its owner. Calling it after the destruction would use
    // freed memory, so the bus has to check the owner first.
    EventManager::AddEvent<UIButtonEvent::PlayerHit>(gone, [gone] { gone->say("hit"); });
    EventManager::AddEvent<UIButtonEvent::PlayerHit>(kept, [kept] { kept->say("hit"); });
    EventManager::Register("touchDown", gone, &BusEar::onTouch);
    EventManager::Register("touchDown", kept, &BusEar::onTouch);
    world.destroy(&gone->object());
    // The step lets the destruction take place before anything is sent.
    world.step(1.0 / 60.0);

    EventManager::Broadcast<UIButtonEvent::PlayerHp>(1.0f, 0.1f);
    EventManager::Broadcast<UIButtonEvent::PlayerHit>();
    EventManager::Send("touchDown");
    EXPECT_EQ(lines, (std::vector<std::string>{"kept:hit", "kept:touch"}));
    // Counted after the broadcasts: the dead owner's entries are gone from both channels, and
    // kept's listeners are still there.
    EXPECT_EQ(EventManager::listenerCount(UIButtonEvent::PlayerHp), 0u);
    EXPECT_EQ(EventManager::listenerCount(UIButtonEvent::PlayerHit), 1u);
    EXPECT_EQ(EventManager::listenerCount("touchDown"), 1u);
}

TEST_F(EventManagerTest, RunTimeKeysCheckTheShapeAndRefuseAMismatchWithALogLine) {
    BusEar* a = ear("a");
    engine::LogCapture log;
    // The explicit template argument states the shape, because a run-time key gives the compiler
    // nothing to check.
    EXPECT_TRUE(EventManager::AddEvent<int>(UIButtonEvent::MissionRed, a, [a](int n) { a->say(std::to_string(n)); }));
    EXPECT_FALSE(EventManager::AddEvent<float>(UIButtonEvent::MissionRed, a, [](float) {}));
    EXPECT_TRUE(log.contains("MissionRed takes (int), not (float)"));
    EXPECT_FALSE(EventManager::AddEvent<>(UIButtonEvent::FreshMainGold, nullptr, [] {}));  // no owner
    // Two refusals, the wrong shape and the missing owner, make one error each; the accepted call
    // makes none.
    EXPECT_EQ(log.errorCount(), 2);

    const UIButtonEvent key = UIButtonEvent::MissionRed;
    EXPECT_TRUE(EventManager::Broadcast(key, 3));
    // 3.0f is refused, not converted to 3, and the missing argument on the next line is refused
    // too. These two bring the error count from 2 to 4, and a hears just the one good broadcast.
    EXPECT_FALSE(EventManager::Broadcast(key, 3.0f));
    EXPECT_FALSE(EventManager::Broadcast(key));
    EXPECT_TRUE(log.contains("MissionRed takes (int), not ()"));
    EXPECT_EQ(lines, (std::vector<std::string>{"a:3"}));
    EXPECT_EQ(log.errorCount(), 4);
}

// One row of the key table: the enum value, its number, its name as text and its argument types as
// describeEventShapeOf prints them.
struct ShapeCase {
    UIButtonEvent key;
    int number;
    const char* name;
    const char* shape;
};

// Every key that carries arguments, and a few that don't.
TEST(UIButtonEventTable, KeysHaveTheirNumbersNamesAndArgumentShapes) {
    // The numbers are written out so that inserting or reordering a key fails here instead of
    // quietly shifting the keys after it.
    const std::vector<ShapeCase> cases = {
        {UIButtonEvent::btn_HuandanDown, 0, "btn_HuandanDown", "()"},
        {UIButtonEvent::touchDown, 4, "touchDown", "()"},
        {UIButtonEvent::PlayerHp, 7, "PlayerHp", "(float, float)"},
        {UIButtonEvent::IsHead, 8, "IsHead", "(bool)"},
        {UIButtonEvent::ShowSniperImage, 9, "ShowSniperImage", "(bool)"},
        {UIButtonEvent::BalanceMultiAward, 13, "BalanceMultiAward", "(int)"},
        {UIButtonEvent::PrizeAward, 14, "PrizeAward", "(bool)"},
        {UIButtonEvent::TiLiCallBack, 15, "TiLiCallBack", "()"},
        {UIButtonEvent::PrizeRed, 16, "PrizeRed", "(bool)"},
        {UIButtonEvent::SignInRed, 17, "SignInRed", "(bool)"},
        {UIButtonEvent::MissionRed, 18, "MissionRed", "(int)"},
        {UIButtonEvent::BuyGuns, 21, "BuyGuns", "(EquipCompnent)"},
        {UIButtonEvent::ParShopRed, 23, "ParShopRed", "(bool)"},
        {UIButtonEvent::SetIconSprite, 25, "SetIconSprite", "(Sprite)"},
        {UIButtonEvent::SetLeftAndRight, 28, "SetLeftAndRight", "(Sprite, Sprite, Vector3)"},
        {UIButtonEvent::FreshEquipInfo, 29, "FreshEquipInfo", "(bool)"},
        {UIButtonEvent::ShowComposePar, 32, "ShowComposePar", "(int, Vector3)"},
        {UIButtonEvent::SetEquipTutorial, 33, "SetEquipTutorial", "(bool)"},
        {UIButtonEvent::ShowMoveDamage, 36, "ShowMoveDamage", "(int)"},
        {UIButtonEvent::ShootInHard, 38, "ShootInHard", "(bool)"},
        {UIButtonEvent::GoldAndDiamond, 44, "GoldAndDiamond", "(bool)"},
        {UIButtonEvent::SetEquipShop, 45, "SetEquipShop", "(bool)"},
        {UIButtonEvent::Store_AdDaimond, 48, "Store_AdDaimond", "()"},
        {UIButtonEvent::Not, 59, "Not", "()"},
        {UIButtonEvent::ShowEquipProp, 60, "ShowEquipProp", "(bool, int, int)"},
        {UIButtonEvent::ShowDestroyEquipCheck, 61, "ShowDestroyEquipCheck", "(GridPoolItem, bool)"},
        {UIButtonEvent::MainBoxAwaredAd, 64, "MainBoxAwaredAd", "(int)"},
        {UIButtonEvent::EnemyCountUiShow, 68, "EnemyCountUiShow", "(int, int)"},
        {UIButtonEvent::TryOutNewWeapons, 70, "TryOutNewWeapons", "(int)"},
        {UIButtonEvent::Isresurgence, 72, "Isresurgence", "(bool)"},
        {UIButtonEvent::AdCutWeapon, 76, "AdCutWeapon", "()"},
        {UIButtonEvent::OpenStore, 78, "OpenStore", "()"},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(static_cast<int>(c.key), c.number);
        EXPECT_EQ(UIButtonEventName(c.key), c.name);
        EXPECT_EQ(describeEventShapeOf(c.key), c.shape);
    }
    // The table above has 25 rows with arguments. Counting over the whole enum catches a key that
    // gains arguments without getting a row.
    int withArguments = 0;
    for (int i = 0; i < kUIButtonEventCount; ++i)
        if (describeEventShapeOf(static_cast<UIButtonEvent>(i)) != "()") ++withArguments;
    EXPECT_EQ(withArguments, 25);
    // 79 is one past OpenStore at 78: a number cast to the enum may lie outside the table.
    EXPECT_EQ(UIButtonEventName(static_cast<UIButtonEvent>(79)), "");
}

}  // namespace
