// Spots that notice blocks and lines: the two-row pattern of CheckListPoint, the drawn-through spot.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/LevelMap.h"
#include "game/minigames/DrawingManager.h"
#include "game/minigames/PatternPoints.h"
#include "tests/game/mechanics/MechanicsFixture.h"

namespace {

using test::MechanicsTest;

// A "Block" that notices spots: a dynamic body without gravity and a trigger circle.
eng::GameObject* MakeBlock(eng::World& world, eng::Vec2 at) {
    eng::GameObject* block = world.CreateObject("block");
    block->SetTag("Block");
    block->transform()->SetPosition({at.x, at.y, 0});
    auto* body = block->AddComponent<eng::Rigidbody2D>();
    // With gravity off, the block stays on its spot through the idle frames that follow.
    body->SetGravityScale(0);
    block->AddComponent<eng::CircleCollider2D>()->SetRadius(0.3f);
    block->GetComponent<eng::CircleCollider2D>()->SetIsTrigger(true);
    return block;
}

// A row leads when its first spot is covered; it then needs its even spots, and the other row its
// odd ones. In "T1 T3 B0 B2" the bottom row leads through B0 and both odd top spots are there, but
// B4 is open, so nothing is won.
TEST_F(MechanicsTest, TheTwoRowPatternWinsByTheRowWhoseFirstSpotIsCovered) {
    struct Case {
        const char* covered;  // spots with a block on them: T0..T4 top, B0..B4 bottom
        bool wins;
    };
    const Case cases[] = {
        {"T0 T2 T4 B1 B3", true}, {"T0 T2 T4 B1 B3 T1 B0", true},  // the spots in between are not looked at
        {"B0 B2 B4 T1 T3", true}, {"T0 T2 T4 B1", false},          // the other row's odd spots are all needed
        {"T0 T2 B1 B3", false},                                    // and the first row's even ones
        {"T1 T3 B0 B2", false},   {"", false},
    };
    for (const Case& c : cases) {
        if (scene) world.Destroy(scene);
        Load("pattern");
        std::set<std::string> names;
        // Cuts the list at its spaces: "T0 T2" gives "T0" and leaves "T2", where no space is
        // found, so the whole rest is taken and the loop ends.
        for (std::string rest = c.covered; !rest.empty();) {
            size_t space = rest.find(' ');
            names.insert(rest.substr(0, space));
            rest = space == std::string::npos ? "" : rest.substr(space + 1);
        }
        std::vector<eng::GameObject*> blocks;
        for (const std::string& name : names) blocks.push_back(MakeBlock(world, Pos(name)));
        // The spots learn of their blocks from physics contacts, so frames must pass before the
        // pattern is checked.
        Idle(2);
        auto* pattern = scene->GetComponent<game::CheckListPoint>();
        pattern->CheckWin();
        pattern->CheckWin();  // met again before the map decides
        Idle(2);
        EXPECT_EQ(Wins(), c.wins ? 1 : 0) << "covered: " << c.covered;
        // The blocks are not children of the scene. Left alive, they would cover the same spots
        // when the next case loads it again.
        for (eng::GameObject* block : blocks) world.Destroy(block);
        Idle(2);
    }
}

TEST_F(MechanicsTest, ThePatternIsNotJudgedOnADecidedPlayOrWithAnEmptyRow) {
    Load("pattern");
    auto* pattern = scene->GetComponent<game::CheckListPoint>();
    for (const char* name : {"T0", "T2", "T4", "B1", "B3"}) MakeBlock(world, Pos(name));
    Idle(2);
    EXPECT_TRUE(pattern->Check());
    // A block leaving clears its spot.
    eng::GameObject* extra = MakeBlock(world, Pos("B0"));
    Idle(2);
    EXPECT_TRUE(Find("B0")->GetComponent<game::PointCheckTrigger>()->isTrigger);
    // Moved well clear of the bottom row's first spot, while the five blocks of the winning
    // pattern stay put.
    extra->transform()->SetPosition({0, -4, 0});
    Idle(2);
    EXPECT_FALSE(Find("B0")->GetComponent<game::PointCheckTrigger>()->isTrigger);

    auto* map = world.CreateObject("map")->AddComponent<game::LevelMap>();
    // The pattern itself is still complete here, so only the finished map can hold the win back.
    map->isFinished = true;
    pattern->map = map;
    pattern->CheckWin();
    Idle(2);
    EXPECT_EQ(Wins(), 0) << "the play is decided";

    map->isFinished = false;
    // Keeps a copy of the row to put back, so that each of the two checks below has just one empty
    // row. The blocks still cover the spots, which leaves the empty row as the reason for the
    // refusal.
    auto rows = pattern->botPoints;
    pattern->botPoints.clear();
    EXPECT_FALSE(pattern->Check()) << "a row with no spots is no pattern";
    pattern->botPoints = rows;
    pattern->topPoints.clear();
    EXPECT_FALSE(pattern->Check());
}

TEST_F(MechanicsTest, ASpotRemembersALineDrawnThroughIt) {
    auto make = [&](eng::Vec2 at) {
        eng::GameObject* o = world.CreateObject("spot");
        o->transform()->SetPosition({at.x, at.y, 0});
        o->AddComponent<eng::CircleCollider2D>()->SetRadius(0.3f);
        o->GetComponent<eng::CircleCollider2D>()->SetIsTrigger(true);
        return o->AddComponent<game::PointCheckLv130>();
    };
    game::PointCheckLv130* spot = make({0, 0});
    // The spot has no rigid body of its own; the pen brings the dynamic one and rests on the spot
    // from the start.
    eng::GameObject* pen = MakeBlock(world, {0, 0});
    Idle(3);
    EXPECT_FALSE(spot->isDraw) << "no drawing manager: nothing is drawn";

    auto* manager = world.CreateObject("drawing")->AddComponent<game::DrawingManager>();
    Idle(3);
    EXPECT_FALSE(spot->isDraw) << "touched, but not while drawing";
    // The pen has not moved since it was placed, so the spot must notice drawing during a lasting
    // contact and not just at the moment of entry.
    manager->drawing = true;
    Idle(3);
    EXPECT_TRUE(spot->isDraw);
    manager->drawing = false;
    // Three units away, the two circles of radius 0.3 no longer touch.
    pen->transform()->SetPosition({3, 0, 0});
    Idle(3);
    EXPECT_TRUE(spot->isDraw) << "never cleared";
}

}  // namespace
