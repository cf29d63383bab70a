/*
 * Tests the 2D joints by what the bodies do: weights are hung or pushed, frames run, and
 * positions, angles and the joints' own readings are checked within a tolerance. A joint is added
 * to one body and set up before the next frame, and it takes hold when frames run. With no
 * connected body the hinge, distance, spring and slider joints here hold to the world, while a
 * pulley does not connect at all. Other tests cover joints that end, through a side going away or
 * a force limit.
 */
#include <gtest/gtest.h>

#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PulleyJoint2D.h"
#include "engine/physics/SliderJoint2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace eng;
using test::Body;

namespace {

class JointTest : public test::PhysicsTest {
protected:
    // gtest builds a new fixture for each test, so gravity is set here again even after a test
    // that turned it off.
    JointTest() {
        PhysicsSettings::Get().gravity = {0, -10};
        PhysicsSettings::Get().Touch();
    }
    GameObject* Weight(const std::string& name, Vec2 at) {
        GameObject* o = Make(name, at, Body::Dynamic);
        Circle(o, 0.25f);
        return o;
    }
};

TEST_F(JointTest, HingeToTheWorldSwingsAboutItsAnchorWithinLimits) {
    GameObject* arm = Weight("arm", {2, 0});
    auto* hinge = arm->AddComponent<HingeJoint2D>();
    hinge->SetAnchor({-2, 0});  // the world point (0, 0)
    Frames(60);
    EXPECT_NEAR(Pos(arm).Length(), 2, 0.02f) << "held at its distance from the pin";
    EXPECT_LT(Pos(arm).y, -1) << "and swung down";

    GameObject* door = Weight("door", {12, 0});
    auto* limited = door->AddComponent<HingeJoint2D>();
    limited->SetAnchor({-2, 0});
    limited->SetUseLimits(true);
    // The pin is at (10, 0) and the arm is 2 long. Resting on the lower limit of -30 degrees, the
    // door hangs at y = -2 * sin(30) = -1.
    limited->SetLimits({-30, 0});
    Frames(200);  // Box2D's limit is soft: a light weight on a long arm bounces before it rests
    EXPECT_NEAR(limited->jointAngle(), -30, 2);
    EXPECT_NEAR(Pos(door).y, -2 * std::sin(30 * DEG2RAD), 0.05f);
}

TEST_F(JointTest, HingeMotorTurnsABodyAgainstGravity) {
    PhysicsSettings::Get().gravity = {0, 0};
    PhysicsSettings::Get().Touch();
    GameObject* wheel = Weight("wheel", {0, 0});
    auto* hinge = wheel->AddComponent<HingeJoint2D>();
    hinge->SetUseMotor(true);
    // Gravity is off, so the motor alone turns the wheel; the first number is the target speed in
    // degrees per second.
    hinge->SetMotor({180, 1000});
    Frames(50);
    EXPECT_NEAR(wheel->GetComponent<Rigidbody2D>()->angularVelocity(), 180, 1);
    EXPECT_NEAR(hinge->jointSpeed(), 180, 1);
}

TEST_F(JointTest, RopeDistanceGoesSlackButNeverLonger) {
    GameObject* hook = Make("hook", {0, 0}, Body::Static);
    GameObject* ball = Weight("ball", {0, -1});
    auto* rope = ball->AddComponent<DistanceJoint2D>();
    rope->SetConnectedBody(hook->GetComponent<Rigidbody2D>());
    rope->SetMaxDistanceOnly(true);
    // Only the upper bound holds: from 1 below the hook the ball falls freely until it is 3 away.
    rope->SetDistance(3);
    Frames(60);
    EXPECT_NEAR(Pos(ball).y, -3, 0.02f) << "fell until the rope went taut";

    // Thrown up it rises freely: the rope does not push.
    ball->GetComponent<Rigidbody2D>()->SetVelocity({0, 8});
    Frames(10);
    EXPECT_GT(Pos(ball).y, -2);
    // A rigid distance holds both ways; auto-configuration measures when the joint is made.
    GameObject* stick = Weight("stick", {5, -2});
    auto* rod = stick->AddComponent<DistanceJoint2D>();
    // With no connected body, (5, 0) is a point in the world. The length is not set; it is
    // measured as 2 in the next frame from the stick's place at (5, -2).
    rod->SetConnectedAnchor({5, 0});
    Frames(1);
    EXPECT_NEAR(rod->distance(), 2, 1e-4f);
    stick->GetComponent<Rigidbody2D>()->SetVelocity({0, 8});
    Frames(10);
    EXPECT_NEAR((Pos(stick) - Vec2{5, 0}).Length(), 2, 0.05f);
}

TEST_F(JointTest, SpringSliderWheelAndWeld) {
    PhysicsSettings::Get().gravity = {0, 0};
    PhysicsSettings::Get().Touch();
    // A spring stretched to twice its rest length pulls back.
    GameObject* bob = Weight("bob", {2, 0});
    auto* spring = bob->AddComponent<SpringJoint2D>();
    spring->SetConnectedAnchor({0, 0});
    // The rest length is 1 from the world origin and the bob starts at 2. A damping ratio of 1
    // lets it settle near x = 1 without swinging on.
    spring->SetDistance(1);
    spring->SetFrequency(2);
    spring->SetDampingRatio(1);
    Frames(100);
    EXPECT_NEAR(Pos(bob).x, 1, 0.05f);

    // A slider at 45 degrees keeps the body on its line.
    GameObject* bead = Weight("bead", {10, 0});
    auto* slider = bead->AddComponent<SliderJoint2D>();
    slider->SetAngle(45);
    // Only the part of this push that lies along the line moves the bead, so x and y must grow by
    // the same amount.
    bead->GetComponent<Rigidbody2D>()->SetVelocity({4, 0});
    Frames(25);
    EXPECT_NEAR(Pos(bead).x - 10, Pos(bead).y, 0.02f);
    EXPECT_GT(slider->jointTranslation(), 0.5f);

    // A welded pair moves as one: hit off-centre it turns as a whole.
    GameObject* left = Weight("left", {20, 0});
    GameObject* right = Weight("right", {21, 0});
    right->AddComponent<FixedJoint2D>()->SetConnectedBody(left->GetComponent<Rigidbody2D>());
    left->GetComponent<Rigidbody2D>()->SetVelocity({0, 3});
    Frames(20);
    EXPECT_NEAR(Vec2::Distance(Pos(left), Pos(right)), 1, 0.01f);
    EXPECT_NEAR(left->transform()->angle(), right->transform()->angle(), 0.5f);
    EXPECT_LT(left->transform()->angle(), -20) << "left rising, right behind: clockwise";

    // A wheel on a chassis: the motor spins the wheel, the chassis stays upright on its axle.
    GameObject* chassis = Weight("chassis", {30, 0});
    GameObject* tyre = Weight("tyre", {30, -1});
    auto* axle = chassis->AddComponent<WheelJoint2D>();
    axle->SetConnectedBody(tyre->GetComponent<Rigidbody2D>());
    // The anchor is in the chassis's own space and lands on the tyre's centre at (30, -1).
    axle->SetAnchor({0, -1});
    axle->SetUseMotor(true);
    axle->SetMotor({-360, 1000});
    Frames(30);
    EXPECT_NEAR(axle->jointSpeed(), -360, 1) << "relative to the chassis, which turns the other way";
    EXPECT_NEAR(Vec2::Distance(Pos(chassis), Pos(tyre)), 1, 0.05f);
}

TEST_F(JointTest, EitherSideGoingRemovesTheJoint) {
    GameObject* hook = Make("hook", {0, 0}, Body::Static);
    GameObject* ball = Weight("ball", {0, -1});
    auto* hinge = ball->AddComponent<HingeJoint2D>();
    hinge->SetConnectedBody(hook->GetComponent<Rigidbody2D>());
    Frames(1);
    ASSERT_TRUE(hinge->isConnected());

    hook->SetActive(false);
    EXPECT_FALSE(hinge->isConnected()) << "removed with the body";
    Frames(20);
    EXPECT_LT(Pos(ball).y, -1.2f) << "falls";
    hook->SetActive(true);
    // The ball goes back to its starting height first, since the last check, y below -1.2, needs
    // the fall to start from there.
    MoveTo(ball, {0, -1});
    Frames(1);
    EXPECT_TRUE(hinge->isConnected()) << "back with the body";

    hinge->SetEnabled(false);
    EXPECT_FALSE(hinge->isConnected());
    hinge->SetEnabled(true);
    Frames(1);
    ASSERT_TRUE(hinge->isConnected());

    // A hinge without a connected body holds to the world, as in the first test. Losing the body
    // must not be taken for that case: the ball has to fall.
    world.DestroyImmediate(hook);
    Frames(20);
    EXPECT_FALSE(hinge->isConnected()) << "a destroyed connected body does not pin it to the world";
    EXPECT_LT(Pos(ball).y, -1.2f);
}

TEST_F(JointTest, ABreakForceBreaksTheJointAndDestroysTheComponent) {
    GameObject* weak = Weight("weak", {0, -1});
    weak->GetComponent<Rigidbody2D>()->SetMass(2);
    auto* hinge = weak->AddComponent<HingeJoint2D>();
    // Each pin sits straight above its weight, so the hinge carries the full 2 * 10 = 20: over
    // this joint's limit of 15, under the other's 25.
    hinge->SetAnchor({0, 1});
    hinge->SetBreakForce(15);  // holding 2 kg takes 20
    GameObject* strong = Weight("strong", {5, -1});
    strong->GetComponent<Rigidbody2D>()->SetMass(2);
    auto* held = strong->AddComponent<HingeJoint2D>();
    held->SetAnchor({0, 1});
    held->SetBreakForce(25);
    // A raw pointer could not tell that the component is gone; the Ref turns false, and hinge must
    // not be used after the break.
    Ref<HingeJoint2D> weakRef(hinge);
    Frames(10);
    EXPECT_FALSE(weakRef) << "destroyed at the end of the frame it broke in";
    EXPECT_LT(Pos(weak).y, -1.1f);
    EXPECT_TRUE(held->isConnected());
    EXPECT_NEAR(held->reactionForce().y, 20, 0.5f);
}

}  // namespace

namespace {

TEST_F(JointTest, PulleyLowersTheHeavierSideAndRaisesTheOtherByTheSameLength) {
    GameObject* light = Weight("light", {-2, -1});
    GameObject* heavy = Weight("heavy", {2, -1});
    heavy->GetComponent<Rigidbody2D>()->SetMass(3 * light->GetComponent<Rigidbody2D>()->mass());
    auto* pulley = light->AddComponent<PulleyJoint2D>();
    pulley->SetConnectedBody(heavy->GetComponent<Rigidbody2D>());
    pulley->SetAutoConfigureConnectedAnchor(false);
    // These points lie 3 straight above each weight, so the two rope parts are vertical and add up
    // to 6. What one side gains the other loses, so the sum of the two heights stays at -2.
    pulley->groundAnchor = {-2, 2};
    pulley->connectedGroundAnchor = {2, 2};
    Frames(30);
    ASSERT_TRUE(pulley->isConnected());
    EXPECT_LT(Pos(heavy).y, -1.5f) << "the heavy side went down";
    EXPECT_NEAR(Pos(light).y + Pos(heavy).y, -2, 0.02f) << "the light side came up as far";

    // Without a connected body there is nothing to balance against: no joint, no crash.
    GameObject* alone = Weight("alone", {6, -1});
    auto* loose = alone->AddComponent<PulleyJoint2D>();
    Frames(2);
    EXPECT_FALSE(loose->isConnected());
}

}  // namespace
