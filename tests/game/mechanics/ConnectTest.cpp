// Lines between points: pairs judged once every point has a partner, a start moved within its
// group, old partners let go, and a triple joined in one stroke.

#include <gtest/gtest.h>

#include <functional>

#include "engine/render/SpriteRenderer.h"
#include "game/mechanics/connect/Connect.h"
#include "tests/game/mechanics/MechanicsFixture.h"

namespace {

using eng::Vec2;
using test::MechanicsTest;

struct ConnectTest : MechanicsTest {
    void Tap(Vec2 at) {
        Step(eng::Input::PointerDown, at);
        Step(eng::Input::PointerUp, at);
    }
    game::ConnectPoint* Point(const std::string& name) { return Find(name)->GetComponent<game::ConnectPoint>(); }
    std::string PartnerOf(const std::string& name) {
        game::ConnectPoint* other = Point(name)->otherPoint.Get();
        return other ? other->gameObject()->name() : "";
    }
    /// "green", "red" or "hidden": the point's frame.
    std::string Frame(const std::string& name) {
        eng::GameObject* frame = Find(name + "/Frame");
        if (!frame->activeSelf()) return "hidden";
        return frame->GetComponent<eng::SpriteRenderer>()->color.g > 0.5f ? "green" : "red";
    }
};

const Vec2 L1{-1.5, 2}, L2{-1.5, 0}, R1{1.5, 2}, R2{1.5, 0};

TEST_F(ConnectTest, PairsAreJudgedWhenEveryPointHasAPartner) {
    struct Case {
        const char* name;
        std::function<void(ConnectTest&)> play;
        int wins;
        const char* frames;  // L1 L2 R1 R2
    };
    const Case cases[] = {
        {"two right lines, dragged",
         [](ConnectTest& t) {
             t.Drag(L1, R1);
             t.Drag(L2, R2);
         },
         1, "green green green green"},
        {"two crossed lines",
         [](ConnectTest& t) {
             t.Drag(L1, R2);
             t.Drag(L2, R1);
         },
         0, "red red red red"},
        {"one line only", [](ConnectTest& t) { t.Drag(L1, R1); }, 0, "green hidden green hidden"},
        {"tap a point, then a point of the other group",
         [](ConnectTest& t) {
             t.Tap(L1);
             t.Tap(R1);
             t.Drag(R2, L2);
         },
         1, "green green green green"},
        {"dragging over a point of its own group joins nothing",
         [](ConnectTest& t) {
             t.Drag(L1, L2);
             t.Tap({0, -3});
         },
         0, "hidden hidden hidden hidden"},
        {"the start moved to another point of its group",
         [](ConnectTest& t) {
             t.Tap(L1);
             t.Tap(L2);
             t.Tap(R2);
         },
         0, "hidden green hidden green"},
    };
    for (const Case& c : cases) {
        Load("connect.json");
        c.play(*this);
        EXPECT_EQ(Wins(), c.wins) << c.name;
        EXPECT_EQ(Frame("L1") + " " + Frame("L2") + " " + Frame("R1") + " " + Frame("R2"), c.frames) << c.name;
        world.Destroy(scene);
        Idle(1);
    }
}

TEST_F(ConnectTest, ANewLineLetsGoOfEveryOldPartner) {
    Load("connect.json");
    Drag(L1, R2);
    Drag(L2, R1);  // judged: both red
    // Start again from R1, then move the start to R2, which still holds L1: R2 lets go of L1.
    Tap(R1);
    Tap(R2);
    Tap(L2);
    EXPECT_EQ(PartnerOf("R2"), "L2");
    EXPECT_EQ(PartnerOf("L1"), "") << "no pairing is left that no longer exists";
    EXPECT_EQ(PartnerOf("R1"), "");
    EXPECT_EQ(Frame("L1"), "hidden");
    Drag(L1, R1);
    EXPECT_EQ(Wins(), 1);
    Drag(L1, R1);  // the rule met again after the win
    EXPECT_EQ(Wins(), 1);
}

TEST_F(MechanicsTest, ATripleJoinsInOneStrokeAndANewStrokeOnItsMiddleClearsIt) {
    Load("connect3.json");
    auto* mid = Find("M")->GetComponent<game::ConnectMidPoint>();
    Drag({-2, -2}, {2, -3.5});  // side to side, past the middle: refused
    EXPECT_FALSE(mid->isConnect);
    int refusals = 0;
    for (const std::string& line : logLines) refusals += line.find("refused a line to C") != std::string::npos;
    EXPECT_EQ(refusals, 1);
    Drag({-2, -2}, {2, -2});  // one stroke through the middle
    EXPECT_TRUE(mid->isConnectFull);
    EXPECT_EQ(Wins(), 1);
    world.Destroy(scene);
    Idle(1);

    Load("connect3.json");
    mid = Find("M")->GetComponent<game::ConnectMidPoint>();
    Drag({-2, -2}, {0, -2});
    Drag({0, -2}, {2, -3.5});  // the wrong right-hand point
    EXPECT_TRUE(mid->isConnectFull);
    EXPECT_EQ(Wins(), 0);
    Step(eng::Input::PointerDown, {0, -2});  // a new stroke on the full middle point
    Step(eng::Input::PointerUp, {0, -2});
    EXPECT_FALSE(mid->isConnectFull);
    EXPECT_FALSE(mid->leftConnectPoint);
    EXPECT_FALSE(Find("A")->GetComponent<game::ConnectPoint230>()->isConnect);
}

}  // namespace
