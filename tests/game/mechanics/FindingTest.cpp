// Finding: twin differences marked together and counted once, hidden objects found once each,
// and evidence that must all be seen before an answer counts.

#include <gtest/gtest.h>

#include "engine/render/TextRenderer.h"
#include "tests/game/mechanics/MechanicsFixture.h"

namespace {

using eng::Vec2;
using test::MechanicsTest;

struct FindingTest : MechanicsTest {
    void SetUp() override {
        MechanicsTest::SetUp();
        Load("find.json");
    }
    void Tap(Vec2 at) {
        Step(eng::Input::PointerDown, at);
        Step(eng::Input::PointerUp, at);
    }
    bool Shown(const std::string& path) { return Find(path)->activeSelf(); }
};

TEST_F(FindingTest, TwinsAreMarkedTogetherAndCountOnce) {
    EXPECT_FALSE(Shown("A1/Mark"));
    Tap({-2, 1});  // the lower twin
    EXPECT_TRUE(Shown("A1/Mark") && Shown("A2/Mark"));
    Tap({-2, 3});  // its twin: found already
    Tap({-2, 1});
    EXPECT_EQ(Wins(), 0);
    Tap({-1, 3});
    EXPECT_EQ(Wins(), 1);
}

TEST_F(FindingTest, EachHiddenObjectIsFoundOnceAndTheLastWins) {
    Tap({1, 3});
    Tap({1, 3});
    EXPECT_TRUE(Shown("H1/Tick"));
    EXPECT_FALSE(Shown("H2/Tick"));
    EXPECT_EQ(Wins(), 0);
    Tap({2, 3});
    EXPECT_EQ(Wins(), 1);
}

TEST_F(FindingTest, AnAnswerCountsOnlyOnceEveryClueIsSeen) {
    auto* reminder = Find("Reminder")->GetComponent<eng::TextRenderer>();
    Tap({1, -1});
    Tap({0, -3});  // one clue still unseen: the reminder, nothing else
    EXPECT_EQ(Counted("Answered"), 0);
    Idle(6);
    EXPECT_GT(reminder->color.a, 0);
    Idle(60);
    EXPECT_EQ(reminder->color.a, 0) << "faded out again";
    Tap({2, -1});
    Tap({0, -3});
    Tap({0, -3});  // again within 0.5 s: ignored
    EXPECT_EQ(Counted("Answered"), 1);
    Idle(35);
    Tap({0, -3});
    EXPECT_EQ(Counted("Answered"), 2);
}

}  // namespace
