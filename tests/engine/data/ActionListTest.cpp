/*
 * Checks action lists read from JSON: the entries loaded into a component's onSet list, the calls
 * they make when invoked, and the delayed call by method name. Each test starts with LoadWith,
 * which builds a small tree and leaves pointers into it in the fixture. Both AllFields components
 * then append to the one calls vector, so a test reads back what ran, with which argument and in
 * what order.
 */
#include "engine/data/ActionList.h"

#include <gmock/gmock.h>

#include "engine/data/InvokeByName.h"
#include "tests/engine/data/DataFixture.h"

using namespace eng;
using test::AllFields;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

struct ActionListTest : test::DataTest {
    std::vector<std::string> calls;
    GameObject* root = nullptr;
    AllFields* all = nullptr;

    // Splices the JSON array into onSet of Root's component, so the entries can refer to Other and
    // Gone, which stand in the same text. The calls pointers can be set only after loading, since
    // loading makes the components.
    void LoadWith(const std::string& actions) {
        root = Load(R"({"name": "Root", "components": [{"type": "AllFields", "onSet": )" + actions + R"(}],
            "children": [{"name": "Other", "components": [{"type": "AllFields"}]}, {"name": "Gone"}]})");
        ASSERT_NE(root, nullptr);
        all = root->GetComponent<AllFields>();
        all->calls = &calls;
        root->Find("Other")->GetComponent<AllFields>()->calls = &calls;
    }
};

TEST_F(ActionListTest, CallsEachEntryInOrderWithItsArgument) {
    LoadWith(R"([
        {"target": "@", "call": "Ping"},
        {"target": "@", "call": "SetFlag", "arg": true},
        {"target": "@", "call": "SetCount", "arg": 4},
        {"target": "@", "call": "SetSpeed", "arg": 0.5},
        {"target": "@", "call": "SetSpeed", "arg": 2},
        {"target": "@", "call": "Say", "arg": "hi"},
        {"target": "@", "call": "Say", "arg": "@not a reference"},
        {"target": "@", "call": "Show", "arg": "@Other"},
        {"target": "@", "call": "Show", "arg": null},
        {"target": "@", "call": "Follow", "arg": "@Other"},
        {"target": "@", "call": "Grow", "arg": 2},
        {"target": "@", "call": "Grow", "arg": 2.5},
        {"target": "@", "call": "Twice"},
        {"target": "@", "call": "Check"},
        {"target": "@Other", "component": "BaseThing", "call": "OnFinish"},
        {"target": "@Gone", "call": "SetActive", "arg": false},
        {"target": "@Other:AllFields", "call": "Ping"}])");
    // Seventeen entries leave sixteen records: SetActive on Gone records nothing and shows only in
    // activeSelf. The number's form decides how Grow gets it, 2 as an int and 2.5 as a float,
    // while SetSpeed takes 2 as 2.000000.
    all->onSet.Invoke();
    EXPECT_THAT(calls, ElementsAre("Ping", "SetFlag true", "SetCount 4", "SetSpeed 0.500000", "SetSpeed 2.000000",
                                   "Say hi", "Say @not a reference", "Show Other", "Show null", "Follow Other",
                                   "Grow int 2", "Grow float 2.500000", "Twice", "Check",
                                   "AllFields.OnFinish",  // virtual: the override runs
                                   "Ping"));
    EXPECT_FALSE(root->Find("Gone")->activeSelf());
}

TEST_F(ActionListTest, DestroyedTargetIsSkippedWithALogLine) {
    LoadWith(R"([{"target": "@Other", "call": "Ping"}, {"target": "@", "call": "Ping"},
                 {"target": "@", "call": "Show", "arg": "@Other"}])");
    // Other goes after loading, when the entries already refer to it. A lost target drops the
    // call, but a lost argument only turns into null, so three entries leave two records.
    world.DestroyImmediate(root->Find("Other"));
    CaptureLog();
    all->onSet.Invoke();
    EXPECT_THAT(calls, ElementsAre("Ping", "Show null"));
    EXPECT_THAT(logLines, testing::Contains(HasSubstr("skipped Ping: its target was destroyed")));
}

TEST_F(ActionListTest, EmptyListDoesNothingAndRunTimeListenersFollowTheEntries) {
    LoadWith("[]");
    EXPECT_TRUE(all->onSet.empty());
    all->onSet.Invoke();
    EXPECT_TRUE(calls.empty());

    // Added before the two entries, yet it runs after them.
    all->onSet.AddListener([this] { calls.push_back("listener"); });
    EXPECT_EQ(all->onSet.Add(root, "SetCount", 3), "");
    EXPECT_EQ(all->onSet.Add(root, "SetSpeed", 3), "");  // an int is taken by a float method
    // A refused Add returns its reason and adds nothing, so neither this entry nor Nope shows
    // among the calls below. An empty string means the entry was taken.
    EXPECT_THAT(all->onSet.Add(root, "SetCount", std::string("x")), HasSubstr("wrong argument"));
    EXPECT_THAT(all->onSet.Add(root, "Nope"), HasSubstr("unknown method"));
    all->onSet.Invoke();
    EXPECT_THAT(calls, ElementsAre("SetCount 3", "SetSpeed 3.000000", "listener"));
}

TEST_F(ActionListTest, AnEntryMayDestroyTheListOwnerSafely) {
    LoadWith(R"([{"target": "@", "call": "Ping"}, {"target": "@Other", "call": "Ping"}])");
    all->onSet.AddListener([this] { world.DestroyImmediate(root); });
    auto* other = root->Find("Other")->GetComponent<AllFields>();
    // Other is a child of Root, so destroying Root also destroys the component whose list is being
    // invoked.
    other->onSet.Add(root, "SetActive", false);
    other->onSet.AddListener([&] { world.DestroyImmediate(root); });
    other->onSet.Invoke();  // the listener frees the list while it runs
    // The pointers root, all and other dangle by now, so only the world may be asked.
    EXPECT_EQ(world.Find("Root"), nullptr);
}

TEST_F(ActionListTest, InvokeByNameRunsTheMethodAfterTheDelay) {
    LoadWith("[]");
    EXPECT_TRUE(InvokeByName(all, "Ping", 0.5f));
    CaptureLog();
    EXPECT_FALSE(InvokeByName(all, "Pong", 0.5f));
    EXPECT_FALSE(InvokeByName(all, "SetCount", 0.5f));  // takes an argument
    EXPECT_THAT(logLines, testing::Contains(HasSubstr("has no method Pong() to invoke; did you mean \"Ping\"?")));
    // 25 frames of 1/60 s make about 0.42 s, short of the 0.5 s delay. The 10 frames further down
    // bring it to about 0.58 s, and the call has run once.
    for (int i = 0; i < 25; ++i) world.Frame(1.0 / 60);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(all->IsInvoking("Ping"));
    for (int i = 0; i < 10; ++i) world.Frame(1.0 / 60);
    EXPECT_THAT(calls, ElementsAre("Ping"));

    // Cancelled before its 0.1 s are up. The 20 frames, about 0.33 s, would be ample for it to
    // run, so calls must still hold just the earlier Ping.
    EXPECT_TRUE(InvokeByName(all, "Ping", 0.1f));
    all->CancelInvoke("Ping");
    for (int i = 0; i < 20; ++i) world.Frame(1.0 / 60);
    EXPECT_THAT(calls, ElementsAre("Ping"));
}

}  // namespace
