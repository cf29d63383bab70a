// The animation glue: tweens, frame and sprite switchers, the pointing hand and the once-only
// tutorial.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/SpriteRenderer.h"
#include "engine/store/Prefs.h"
#include "game/mechanics/animation/Tutorial.h"
#include "game/mechanics/animation/TweenObj.h"
#include "tests/game/mechanics/MechanicsFixture.h"

namespace {

using test::MechanicsTest;

// Plays the animation components of one scene and reads back the transform, colour, sprite or
// saved value they leave. Each test loads the scene afresh and finds its objects by name. Where an
// effect takes time, Idle runs a counted number of frames worked out from its delays and speeds,
// so a changed duration needs a changed count here.
TEST_F(MechanicsTest, TweenObjScalesMovesTurnsAndColoursAlongItsGradient) {
    Load("anim.json");
    eng::GameObject* o = Find("Tween");
    auto* tw = o->GetComponent<game::TweenObj>();
    tw->ScaleObject();
    tw->MoveTo(0.2f);
    tw->ToAngle(0.2f);
    tw->FadeObject();
    Idle(20);
    EXPECT_EQ(o->transform()->localScale().x, 2);
    EXPECT_TRUE(test::Near(o->transform()->position().xy(), {1, -1}));
    EXPECT_NEAR(o->transform()->localEulerAngles().z, 90, 0.01);
    EXPECT_NEAR(o->GetComponent<eng::SpriteRenderer>()->color.a, 0.5, 0.01);
    struct Stop {
        float at, r, b;
    };
    // Red rises and falls again while blue climbs and stays, so a reversed progress or swapped
    // channels would show. The stop at 3 expects the colour of 1: progress past the end holds the
    // last colour.
    for (Stop s : {Stop{0, 0, 0}, Stop{0.25f, 0.5f, 0.5f}, Stop{0.75f, 0.5f, 1}, Stop{1, 0, 1}, Stop{3, 0, 1}}) {
        tw->ChangeProgress(s.at);
        eng::Color c = o->GetComponent<eng::SpriteRenderer>()->color;
        EXPECT_NEAR(c.r, s.r, 0.01) << s.at;
        EXPECT_NEAR(c.b, s.b, 0.01) << s.at;
    }
}

TEST_F(MechanicsTest, AFrameOutsideTheListChangesNothing) {
    Load("anim.json");
    auto* frames = Find("Frames")->GetComponent<game::AnimFrameControl>();
    auto* sr = Find("Frames")->GetComponent<eng::SpriteRenderer>();
    frames->ChangeSprite(1);
    const eng::Sprite* star = sr->sprite().get();
    for (int index : {2, -1}) {
        frames->ChangeSprite(index);
        EXPECT_EQ(sr->sprite().get(), star) << index;
    }
    EXPECT_EQ(Logged("Out of bound "), 2);
}

TEST_F(MechanicsTest, ARandomSpriteTurnsACollectableWithinAQuarterTurnEitherWay) {
    Load("anim.json");
    eng::GameObject* apple = Find("Apple");
    float lowest = 0, highest = 0;
    // The pick is made on activation, so the object has to be switched off before each new try.
    // With an even spread a turn misses the quarter below -45 three times in four, and 200 misses
    // in a row are practically impossible.
    for (int i = 0; i < 200; ++i) {
        apple->SetActive(true);
        float z = apple->transform()->localEulerAngles().z;
        lowest = std::min(lowest, z), highest = std::max(highest, z);
        EXPECT_TRUE(apple->GetComponent<eng::SpriteRenderer>()->sprite());
        apple->SetActive(false);
    }
    EXPECT_GE(lowest, -90);
    EXPECT_LE(highest, 90);
    EXPECT_LT(lowest, -45) << "turns are degrees, spread over the range";
    EXPECT_GT(highest, 45);
    Find("Empty")->SetActive(true);
    EXPECT_EQ(Logged("Empty: ChangeSprite has no sprites to pick from"), 1);
}

TEST_F(MechanicsTest, TheHandGrowsSlidesShrinksAndStartsAgain) {
    Load("anim.json");
    eng::Transform* finger = Find("Hand/Finger")->transform();
    EXPECT_EQ(finger->localScale().x, 0);
    Idle(30 + 45);  // the first delay, then growing in
    EXPECT_GT(finger->localScale().x, 0.98);
    // 0.9 / 0.09 is ten frames; the two to spare show that the finger stops there instead of
    // running on to 1.08.
    Idle(12);  // 0.9 units at 0.09 a frame
    EXPECT_NEAR(finger->localPosition().x, 0.9, 0.03);
    Idle(30 + 40);  // the wait at the end, then shrinking away
    EXPECT_EQ(finger->localPosition().x, 0) << "back at the start";
    EXPECT_LT(finger->localScale().x, 0.1);
}

TEST_F(MechanicsTest, ATutorialIsRecordedOnceShownUnderTheLevelsKeyAndNotShownAgain) {
    Load("anim.json");
    auto* tut = Find("Tut")->GetComponent<game::TutController>();
    std::string key = tut->Key();
    EXPECT_FALSE(key.empty());
    Idle(3);
    EXPECT_EQ(eng::Prefs::GetInt(key), 0) << "never shown: not recorded";
    Find("Tut")->SetActive(true);
    Idle(1);
    EXPECT_EQ(eng::Prefs::GetInt(key), 1);
    // The tutorial pointer dies with this scene, so the object is looked up again after the
    // reload. The key is a copy and the saved value outlives the scene, which is what the second
    // showing depends on.
    world.Destroy(scene);
    Idle(1);
    Load("anim.json");
    Find("Tut")->SetActive(true);
    Idle(1);
    EXPECT_FALSE(Find("Tut")->activeSelf()) << "shown before";
    Find("Tut")->GetComponent<game::TutController>()->isAlwayActive = true;
}

}  // namespace
