// The challenge modes' puzzle pieces in small scenes (tests/game/modes/*.json): emoji rows, emoji
// groups, tapped choices, drag to match and pick the match.

#include "engine/core/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/ReverOrozLevelMap.h"
#include "game/modes/ChoiceButton.h"
#include "game/modes/EmojiGroups.h"
#include "game/modes/EmojiRows.h"
#include "game/modes/Matching.h"
#include "game/modes/MemoryAndDolls.h"
#include "game/modes/PickTheMatch.h"
#include "tests/game/mechanics/MechanicsFixture.h"

namespace test {
namespace {

struct ModesTest : MechanicsTest {
    eng::GameObject* LoadMode(const std::string& name) {
        std::string error;
        auto t = eng::Template::Load("modes/" + name, error);
        EXPECT_TRUE(t) << error;
        scene = t ? t->Instantiate() : nullptr;
        Idle(2);
        return scene;
    }
    void Tap(Vec2 at) {
        Step(eng::Input::PointerDown, at);
        Step(eng::Input::PointerUp, at);
    }
    game::EmojiObj* Emoji(const std::string& path) { return Find(path)->GetComponent<game::EmojiObj>(); }
};

TEST_F(ModesTest, EmojisGoIntoTheirRowsSlotBySlotAndTheLastOneWins) {
    LoadMode("rows");
    auto* deal = scene->GetComponent<game::DragToMoveEmoji>();
    EXPECT_FALSE(Find("E1")->activeSelf()) << "one emoji at a time";

    // A press anywhere carries the current emoji; into row 1, it takes slot 0.
    Drag({1.8f, -4}, {1.8f, 1});
    Idle(2);
    EXPECT_FALSE(deal->isActive) << "no input while it glides in";
    Step(eng::Input::PointerDown, {0, -3});
    EXPECT_FALSE(deal->isDragging);
    Step(eng::Input::PointerUp, {0, -3});
    Idle(25);
    EXPECT_TRUE(Near(Pos("E0"), {-1, 2}));
    EXPECT_TRUE(Emoji("E0")->isSetted);
    EXPECT_TRUE(Find("E1")->activeSelf()) << "the next one is shown once the last has landed";

    // The id-2 emoji into row 1: the cross, and home it glides; the level goes on.
    Drag({0, -3}, {0, 2});
    Idle(25);
    EXPECT_TRUE(Find("Cross")->activeSelf());
    EXPECT_TRUE(Near(Pos("E1"), {0, -3}));
    EXPECT_EQ(deal->dragObjs.front().Get(), Emoji("E1"));

    // Dropped outside every row it stays where it is, and is still the one carried next.
    Drag({0, -3}, {1, -1.5f});
    Idle(25);
    EXPECT_TRUE(Near(Pos("E1"), {1, -1.5f})) << Pos("E1").x << " " << Pos("E1").y;
    Drag({-1, -4.5f}, {-2, -3});  // the press is far from it: it is carried all the same, keeping its offset
    Idle(25);
    EXPECT_TRUE(Near(Pos("E1"), {-1, 0}));

    Drag({0, -3}, {0, 2});
    Idle(25);
    EXPECT_TRUE(Near(Pos("E2"), {1, 2})) << "slot 1 after slot 0";
    EXPECT_EQ(Counted("RowCount"), 2) << "the emoji's onSet and the row's onWin at its quota";
    EXPECT_EQ(Wins(), 1);
    Idle(60);
    EXPECT_EQ(Wins(), 1);
}

TEST_F(ModesTest, AFullRowTurnsAwayAnEmojiOfItsOwnId) {
    LoadMode("rows");
    Drag({0, -3}, {0, 2});  // E0 (id 1) into row 1
    Idle(25);
    Drag({0, -3}, {0, 0});  // E1 (id 2) into row 2, its only slot
    Idle(25);
    auto* row2 = Find("Row2")->GetComponent<game::EmojiRow>();
    row2->id = 1;  // the last emoji now belongs to row 2, which has no slot left
    Drag({0, -3}, {0, 0});
    Idle(25);
    EXPECT_EQ(row2->count, 1);
    EXPECT_FALSE(Emoji("E2")->isSetted);
    EXPECT_TRUE(Near(Pos("E2"), {0, -3}));
    EXPECT_EQ(Counted("RowCount"), 1) << "the row's onLose";
    EXPECT_EQ(Wins(), 0);
}

TEST_F(ModesTest, AnEmojiGlidingHomeCanBeTakenAgain) {
    LoadMode("rows");
    Drag({0, -3}, {0, 0});  // id 1 into row 2: rejected
    Idle(5);                // on its way home
    Step(eng::Input::PointerDown, {0, -3});
    for (int i = 1; i <= 20; ++i) Step(eng::Input::PointerMove, {0.1f * i, -3});
    EXPECT_FALSE(Emoji("E0")->autoMove);
    Vec2 carried = Pos("E0");
    Idle(20);
    EXPECT_TRUE(Near(Pos("E0"), carried)) << "the glide does not pull it from the finger";
    Step(eng::Input::PointerUp, {2, -3});
}

TEST_F(ModesTest, GroupsSolveTheFramesOneAfterAnother) {
    LoadMode("groups");
    // A decoy on the first frame: the cross, and it comes back after 0.4 s, to be dragged again.
    Drag({1.5f, -2}, {0, 2});
    Idle(30);
    EXPECT_TRUE(Find("Cross")->activeSelf());
    EXPECT_TRUE(Near(Pos("G9"), {0, 2})) << "still there within 0.4 s";
    Idle(60);
    EXPECT_TRUE(Near(Pos("G9"), {1.5f, -2}));
    Drag({1.5f, -2}, {1, -1});
    Idle(30);
    EXPECT_TRUE(Near(Pos("G9"), {1.5f, -2})) << "dropped outside a frame it goes home";

    Drag({-1.5f, -2}, {0, 2});
    Idle(30);
    EXPECT_TRUE(Find("Tick")->activeSelf());
    EXPECT_TRUE(Find("F2")->activeSelf()) << "the next frame is shown";
    Idle(30);
    EXPECT_FALSE(Find("G1")->activeSelf()) << "the solved group fades away";
    auto* art = Find("F1/Art")->GetComponent<eng::SpriteRenderer>();
    EXPECT_FLOAT_EQ(art->color.a, 0);
    EXPECT_FLOAT_EQ(art->color.r, 1) << "faded, not washed to white";
    EXPECT_FLOAT_EQ(art->color.g, 0);
    EXPECT_EQ(Wins(), 0);

    Drag({-0.5f, -2}, {0, 2});
    Idle(60);
    Drag({0.5f, -2}, {0, 2});
    Idle(60);
    EXPECT_EQ(Wins(), 1);
    EXPECT_TRUE(Find("G3")->activeSelf()) << "the last group stays";
}

TEST_F(ModesTest, AChoiceIsJudgedOnReleaseOverItAndFinishesTheLevelOnce) {
    auto* map = world.CreateObject("map")->AddComponent<game::LevelMap>();
    int wrong = 0, shows = 0;
    auto make = [&](Vec2 at, bool correct) {
        eng::GameObject* o = world.CreateObject("choice");
        o->transform()->SetPosition({at.x, at.y, 0});
        o->AddComponent<eng::BoxCollider2D>();
        auto* c = o->AddComponent<game::ChoiceButton>();
        c->isCorrect = correct;
        c->map = map;
        c->timeDelayFinish = 5;  // not waited for
        c->inCorrectAction.AddListener([&] { ++wrong; });
        c->correctAction.AddListener([&] { ++shows; });
        return c;
    };
    make({-1, 0}, false);
    make({1, 0}, true);
    Idle(2);
    Step(eng::Input::PointerDown, {-1, 0});
    Step(eng::Input::PointerUp, {1, 0});  // pressed on one, released on the other: no choice
    EXPECT_EQ(wrong + shows, 0);
    Tap({-1, 0});
    EXPECT_EQ(wrong, 1);
    EXPECT_FALSE(map->isFinished);
    Tap({1, 0});
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(map->isFinished) << "at once";
    Tap({1, 0});
    Tap({-1, 0});
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(wrong, 1) << "a decided level takes no choice";
}

TEST_F(ModesTest, AMatchIntoTheBoxWinsAndAWrongOneFliesHome) {
    LoadMode("match");
    auto* p1 = Find("P1")->GetComponent<game::MatchObj>();
    Drag({-1, -2}, {0, 2});
    Idle(10);
    EXPECT_TRUE(Find("Cross")->activeSelf());
    EXPECT_TRUE(p1->isSet) << "held for 0.4 s";
    Idle(150);  // flights take half a second a unit
    EXPECT_TRUE(Near(Pos("P1"), {-1, -2}));
    EXPECT_EQ(Wins(), 0);

    // Released outside the box a picture stays; the next pick, or a press on nothing, sends it home.
    Drag({-1, -2}, {-1, 0});
    Idle(40);
    EXPECT_TRUE(Near(Pos("P1"), {-1, 0}));
    Tap({2, 3.5f});
    Idle(90);
    EXPECT_TRUE(Near(Pos("P1"), {-1, -2}));
    Drag({-1, -2}, {-1, 0});
    Drag({1, -2}, {0, 2});
    Idle(90);
    EXPECT_TRUE(Near(Pos("P1"), {-1, -2})) << "picking another sent it home";
    EXPECT_TRUE(Find("Tick")->activeSelf());
    EXPECT_EQ(Wins(), 1);
    EXPECT_TRUE(Find("P3")->GetComponent<game::MatchObj>()->isTrue);
    Drag({0, 2}, {1, 0});  // a locked picture is not picked again
    Idle(10);
    EXPECT_TRUE(Near(Pos("P3"), {0, 2}));
    EXPECT_EQ(Wins(), 1);
}

TEST_F(ModesTest, TwoBoxesAreJudgedOnlyWhenBothAreFilledAndAPictureInABoxStaysThere) {
    LoadMode("match");
    auto* match = scene->GetComponent<game::TapToMoveMatch>();
    eng::GameObject* second = world.CreateObject("Box2", scene);
    second->SetLayer(2);
    second->transform()->SetPosition({-1.5f, 2, 0});
    auto* area = second->AddComponent<eng::BoxCollider2D>();
    area->SetSize({0.4f, 0.4f});
    area->SetIsTrigger(true);
    auto* box2 = second->AddComponent<game::CheckMatch>();
    box2->id = 1;
    match->listChecks.push_back(box2);
    match->numberCheckDrag = 0;  // every box
    Idle(2);

    Drag({1, -2}, {0, 2});  // the right picture into box 3: one box of two, nothing judged yet
    Idle(60);
    EXPECT_FALSE(Find("P3")->GetComponent<game::MatchObj>()->isTrue);
    EXPECT_FALSE(Find("Tick")->activeSelf());
    Drag({-1, -2}, {-1.5f, 2});  // the next pick leaves the boxed one where it is
    Idle(60);
    EXPECT_TRUE(Near(Pos("P3"), {0, 2}));
    EXPECT_EQ(Wins(), 1);
}

TEST_F(ModesTest, ThePickedCandidateTakesTheStageAndTheOthersLeaveByTheirSide) {
    auto* map = world.CreateObject("map")->AddComponent<game::ReverOrozLevelMap>();
    LoadMode("pick");
    auto* level = scene->GetComponent<game::Level91>();
    level->levelMap = map;
    // A wrong candidate closes the taps (the replay follows through the level-play flow).
    Tap({-1.5f, 0});
    EXPECT_FALSE(level->canTap);
    Tap({0, 0});
    Idle(90);
    EXPECT_FALSE(map->isFinished);

    level->canTap = true;
    Tap({0, 0});
    Idle(70);
    EXPECT_TRUE(map->isFinished);
    EXPECT_TRUE(Near(Pos("C1"), {0, 3}));
    EXPECT_FLOAT_EQ(Find("C1")->transform()->localScale().x, 1.5f);
    EXPECT_TRUE(Near(Pos("C0"), {-10, 0}));
    EXPECT_TRUE(Near(Pos("C2"), {10, 0}));
}

TEST_F(ModesTest, AWrongShadowFlashesAndPausesItsTapsTheRightOneFinishes) {
    auto* map = world.CreateObject("map")->AddComponent<game::ReverOrozLevelMap>();
    LoadMode("pick");
    auto* level = scene->GetComponent<game::Level91>();
    level->levelMap = map;
    auto shadow = [&](Vec2 at, bool right) {
        eng::GameObject* o = world.CreateObject("shadow");
        o->transform()->SetPosition({at.x, at.y, 0});
        o->AddComponent<eng::SpriteRenderer>()->color = eng::Color::Black();
        o->AddComponent<eng::BoxCollider2D>();
        auto* s = o->AddComponent<game::MatchShadown>();
        s->control = level;
        s->isTrue = right;
        return s;
    };
    game::MatchShadown* wrong = shadow({-1, -2}, false);
    shadow({1, -2}, true);
    Idle(2);
    Tap({-1, -2});
    EXPECT_FALSE(wrong->canClick);
    Idle(12);
    EXPECT_EQ(wrong->gameObject()->GetComponent<eng::SpriteRenderer>()->color, eng::Color::White());
    Idle(40);
    EXPECT_TRUE(wrong->canClick) << "0.6 s later";
    EXPECT_EQ(wrong->gameObject()->GetComponent<eng::SpriteRenderer>()->color, eng::Color::Black());
    EXPECT_FALSE(map->isFinished);
    Tap({1, -2});
    EXPECT_TRUE(map->isFinished);
    EXPECT_FALSE(level->canTap);
}

TEST_F(ModesTest, MemoryPairsOpenTurnBackAndWinASecondAfterTheLastPair) {
    auto* map = world.CreateObject("map")->AddComponent<game::ReverOrozLevelMap>();
    LoadMode("memory");
    auto* level = scene->GetComponent<game::Level3>();
    level->levelMap = map;
    std::vector<Vec2> at = {{-1.5f, 0}, {-0.5f, 0}, {0.5f, 0}, {1.5f, 0}};
    auto card = [&](int i) { return Find("C" + std::to_string(i))->GetComponent<game::Index>(); };
    auto shown = [&](int i) { return Find("C" + std::to_string(i) + "/Face")->transform()->localScale().x > 0.5f; };
    EXPECT_EQ(card(0)->twins + card(1)->twins + card(2)->twins + card(3)->twins, 2) << "two cards a face";
    int partner = 1;
    while (card(partner)->twins != card(0)->twins) ++partner;
    int other = partner == 1 ? 2 : 1;

    Tap(at[0]);
    Idle(15);
    EXPECT_TRUE(shown(0));
    Tap(at[0]);  // the open card again: it closes
    Idle(15);
    EXPECT_FALSE(shown(0));

    Tap(at[0]);
    Tap(at[other]);  // another face: both show, then turn back, taps blocked meanwhile
    Idle(12);
    EXPECT_TRUE(shown(0) && shown(other));
    Tap(at[partner]);
    Idle(30);
    EXPECT_FALSE(shown(0) || shown(other) || shown(partner)) << "no tap taken while they turn back";

    Tap(at[0]);
    Tap(at[partner]);
    Idle(15);
    EXPECT_TRUE(shown(0) && shown(partner)) << "a pair stays open";
    Tap(at[0]);
    Idle(15);
    EXPECT_TRUE(shown(0)) << "and takes no more taps";
    int last = 6 - partner - other;  // the cards left: `other` and `last`
    Tap(at[other]);
    Tap(at[last]);
    Idle(50);
    EXPECT_FALSE(map->isFinished) << "a second after the last pair";
    Idle(20);
    EXPECT_TRUE(map->isFinished);
}

TEST_F(ModesTest, NestedDollsOpenOneTapAtATimeAndTheLastEndsTheTaps) {
    eng::GameObject* shelf = world.CreateObject("shelf");
    shelf->AddComponent<eng::BoxCollider2D>()->SetSize({4, 2});
    auto* dolls = shelf->AddComponent<game::DollTap>();
    for (int i = 0; i < 3; ++i) {
        eng::GameObject* stage = world.CreateObject("stage" + std::to_string(i), shelf);
        stage->SetActive(i == 0);
        dolls->dolls.push_back(stage);
    }
    Idle(2);
    auto showing = [&] {
        int n = -1;
        for (int i = 0; i < 3; ++i)
            if (dolls->dolls[i]->activeSelf()) n = n == -1 ? i : 99;
        return n;
    };
    Tap({1.5f, 0.5f});
    Tap({-1, 0});  // within 0.25 s: not taken
    EXPECT_EQ(showing(), 1);
    Idle(20);
    Tap({0, 0});
    EXPECT_EQ(showing(), 2);
    EXPECT_FALSE(shelf->GetComponent<eng::BoxCollider2D>()->enabled()) << "the last one takes no taps";
}

}  // namespace
}  // namespace test
