/*
 * Checks how a body's mass, forces, constraints and on/off state show up in its motion. The
 * fixture starts without gravity, so tests that need it call Gravity before they step the world.
 * Expected numbers follow from the fixed step: 50 frames are one second and 20 are 0.4 s.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.h"

using namespace eng;
using test::Body;

namespace {

class RigidbodyTest : public test::PhysicsTest {
protected:
    // Sets the field and then calls Touch, the same pair of steps as in the fixture's constructor.
    void Gravity(Vec2 g) {
        PhysicsSettings::Get().gravity = g;
        PhysicsSettings::Get().Touch();
    }
};

TEST_F(RigidbodyTest, MassIsSetOrComputedFromTheColliders) {
    GameObject* o = Make("crate", {0, 0}, Body::Dynamic);
    auto* rb = o->GetComponent<Rigidbody2D>();
    auto* box = Box(o, {2, 1});
    box->SetDensity(3);
    Frames(1);
    EXPECT_NEAR(rb->mass(), 1, 1e-5f) << "the set mass, whatever the area";
    // A solid box has inertia m(w² + h²)/12, so 2 by 1 at mass 1 gives 5/12, about 0.417.
    EXPECT_NEAR(rb->inertia(), (4 + 1) / 12.0f, 1e-4f) << "the box's inertia for 1 kg";
    rb->SetUseAutoMass(true);
    // No frame has run since the switch, so the mass must already be up to date when it is read.
    EXPECT_NEAR(rb->mass(), 6, 1e-4f) << "area 2 at density 3";
    rb->SetUseAutoMass(false);
    rb->SetMass(4);
    rb->AddForce({8, 0}, ForceMode2D::Impulse);
    // An impulse changes the velocity at once, without a step: 8 / 4 = 2.
    EXPECT_NEAR(rb->velocity().x, 2, 1e-4f);
}

TEST_F(RigidbodyTest, GravityScaleDragAndForces) {
    Gravity({0, -10});
    GameObject* feather = Make("feather", {0, 0}, Body::Dynamic);
    Circle(feather);
    feather->GetComponent<Rigidbody2D>()->SetGravityScale(0.5f);
    GameObject* rock = Make("rock", {5, 0}, Body::Dynamic);
    Circle(rock);
    GameObject* floater = Make("floater", {10, 0}, Body::Dynamic);
    Circle(floater);
    auto* fl = floater->GetComponent<Rigidbody2D>();
    Frames(50);
    // One second of gravity at half scale: 10 * 0.5 * 1 = 5 downwards.
    EXPECT_NEAR(feather->GetComponent<Rigidbody2D>()->velocity().y, -5, 0.01f);
    EXPECT_NEAR(rock->GetComponent<Rigidbody2D>()->velocity().y, -10, 0.01f);
    // The floater has been falling for a second too, so it is stopped first.
    fl->SetVelocity({});
    for (int i = 0; i < 50; ++i) {
        // Exactly balances gravity of 10 on a mass of 1. It has to be added again before each
        // step, or the body would start to fall.
        fl->AddForce({0, 10});  // a force lasts one step
        Frames(1);
    }
    EXPECT_NEAR(fl->velocity().y, 0, 0.01f);
}

TEST_F(RigidbodyTest, FrozenAxesAndRotationHoldAgainstHits) {
    Gravity({0, -10});
    GameObject* slider = Make("slider", {0, 0}, Body::Dynamic);
    Box(slider);
    auto* rb = slider->GetComponent<Rigidbody2D>();
    rb->SetConstraints(RigidbodyConstraints2D::FreezePositionY | RigidbodyConstraints2D::FreezeRotation);
    // Pushes half a unit above the centre, which would spin the box if its rotation were free. The
    // speed of 5 carries it about 2 units in 0.4 s.
    rb->AddForceAtPosition({5, 0}, {0, 0.5f}, ForceMode2D::Impulse);
    Frames(20);
    EXPECT_NEAR(Pos(slider).y, 0, 1e-3f) << "gravity cannot move it down";
    EXPECT_GT(Pos(slider).x, 1);
    EXPECT_NEAR(slider->transform()->angle(), 0, 1e-3f) << "an off-centre push cannot turn it";

    // Moved by code, the frozen axis holds the new place.
    MoveTo(slider, {0, 3});
    // Gravity still pulls during these frames, so staying at 3 shows the freeze holds the new
    // height and does not return to the old one.
    Frames(20);
    EXPECT_NEAR(Pos(slider).y, 3, 1e-3f);

    GameObject* pin = Make("pin", {5, 0}, Body::Dynamic);
    Box(pin);
    pin->GetComponent<Rigidbody2D>()->SetConstraints(RigidbodyConstraints2D::FreezePosition);
    pin->GetComponent<Rigidbody2D>()->AddTorque(1, ForceMode2D::Impulse);
    Frames(20);
    EXPECT_NEAR(Pos(pin).x, 5, 1e-3f);
    EXPECT_NEAR(Pos(pin).y, 0, 1e-3f);
    EXPECT_GT(pin->transform()->angle(), 10) << "turns, as only the position is frozen";
}

TEST_F(RigidbodyTest, UnsimulatedBodiesTakePartInNothing) {
    Gravity({0, -10});
    GameObject* ghost = Make("ghost", {0, 0}, Body::Dynamic);
    Circle(ghost);
    auto* rb = ghost->GetComponent<Rigidbody2D>();
    rb->SetSimulated(false);
    Frames(10);
    // Compared exactly, as nothing may have touched the position at all.
    EXPECT_EQ(Pos(ghost).y, 0);
    // The mask admits every layer, so the empty result comes from the simulated flag alone.
    EXPECT_EQ(physics->OverlapPointAll({0, 0}, ~0u).size(), 0u);
    rb->SetSimulated(true);
    Frames(10);
    // Free fall for 0.2 s covers about 0.2 units, comfortably past the limit.
    EXPECT_LT(Pos(ghost).y, -0.1f);
}

TEST_F(RigidbodyTest, ValuesSetBeforeTheBodyExistsAreKept) {
    // Built by hand rather than with Make, because the object has to be inactive before the body
    // is added.
    GameObject* o = world.CreateObject("later");
    o->SetActive(false);
    auto* rb = o->AddComponent<Rigidbody2D>();
    Circle(o);
    rb->SetVelocity({2, 0});
    // Switches the type after the velocity is set, so the switch must not lose it.
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    rb->SetAngularVelocity(45);
    o->SetActive(true);
    Frames(50);
    EXPECT_NEAR(Pos(o).x, 2, 1e-3f);
    EXPECT_NEAR(o->transform()->angle(), 45, 0.1f);
    // Off and on again with no frame between, so the velocity must survive on the component
    // itself.
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_NEAR(rb->velocity().x, 2, 1e-5f) << "kept across a deactivation";
}

}  // namespace
