/*
 * Checks who hears about touching colliders, when and how often, through log components put on the
 * objects of a pair. A test places objects apart or overlapping, runs frames, then moves, disables
 * or destroys something and compares the counts and journals with exact numbers. Within an
 * unbroken touch the first frame gives an enter and later ones a stay, so the number of frames run
 * decides the expected counts. The tests that need weight switch gravity back on, as the fixture
 * starts without it.
 */
#include <gtest/gtest.h>

#include "engine/physics/Physics2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace eng;
using test::Body;
using test::ContactLog;

namespace {

// One row of the table below: mover is put onto still and taken away again, and both sides must
// hear the same kind. The roles aren't interchangeable, as mover is the one whose transform is
// written, so a kinematic mover meeting a dynamic body and the reverse are rows of their own.
struct PairCase {
    Body mover, still;
    bool moverTrigger, stillTrigger;
    const char* expect;  // "Trigger", "Collision" or "" (nothing is reported)
};

// Which pairs report, and as what. Box2D pairs nothing without a dynamic body; the engine's
// own pass adds triggers between kinematic and static colliders; static against static never
// reports (nor does it on the engine the game was designed on).
const PairCase PAIRS[] = {
    {Body::Dynamic, Body::Dynamic, false, false, "Collision"},
    {Body::Dynamic, Body::Kinematic, false, false, "Collision"},
    {Body::Dynamic, Body::None, false, false, "Collision"},
    {Body::Dynamic, Body::Static, false, true, "Trigger"},
    {Body::Dynamic, Body::Dynamic, true, false, "Trigger"},
    {Body::Kinematic, Body::Dynamic, false, false, "Collision"},
    {Body::Kinematic, Body::Kinematic, false, false, ""},
    {Body::Kinematic, Body::None, false, false, ""},
    {Body::Kinematic, Body::None, false, true, "Trigger"},
    {Body::Kinematic, Body::Static, true, false, "Trigger"},
    {Body::Kinematic, Body::Kinematic, true, true, "Trigger"},
    {Body::None, Body::Kinematic, false, true, "Trigger"},
    {Body::None, Body::Dynamic, true, false, "Trigger"},
    {Body::None, Body::None, true, false, ""},
    {Body::Static, Body::None, true, true, ""},
};

class ContactNotificationTest : public test::PhysicsTest {};

TEST_F(ContactNotificationTest, EnterStayExitByBodyKindAndTriggerFlag) {
    for (const PairCase& c : PAIRS) {
        SCOPED_TRACE(std::string(test::BodyName(c.mover)) + (c.moverTrigger ? " trigger" : " solid") + " into " +
                     test::BodyName(c.still) + (c.stillTrigger ? " trigger" : " solid"));
        GameObject* still = Make("still", {0, 0}, c.still);
        Box(still, {1, 1}, c.stillTrigger);
        GameObject* mover = Make("mover", {5, 0}, c.mover);
        Box(mover, {1, 1}, c.moverTrigger);
        auto* stillLog = still->AddComponent<ContactLog>();
        auto* moverLog = mover->AddComponent<ContactLog>();

        // The unit boxes start 5 apart, a gap of 4, so this frame reports nothing and the enter
        // must come from the move below.
        Frames(1);
        // Four steps overlapping by a little (placed against where the other one is now, as a
        // solid pair pushes apart), then apart again.
        for (int i = 0; i < 4; ++i) {
            // Unit boxes touch at a distance of 1, so 0.95 leaves an overlap of 0.05. Reading the
            // position of still again in each round keeps the overlap when a dynamic one has been
            // pushed.
            MoveTo(mover, Pos(still) + Vec2{0.95f, 0});
            Frames(1);
        }
        MoveTo(mover, {5, 0});
        // The first frame ends the touch; the second would show an exit sent twice or a late stay.
        Frames(2);

        std::string kind = c.expect;
        for (ContactLog* log : {stillLog, moverLog}) {
            if (kind.empty()) {
                // The message is evaluated only when the expectation fails, so front() is never
                // called on an empty journal.
                EXPECT_TRUE(log->journal.empty()) << log->journal.front();
                continue;
            }
            // Four overlapping frames make one enter and three stays, and parting adds one exit: 1
            // + 3 + 1 = 5 entries. The total also catches notifications of the other kind, which
            // the three counts would miss.
            EXPECT_EQ(log->Count(kind + "Enter"), 1);
            EXPECT_EQ(log->Count(kind + "Stay"), 3);
            EXPECT_EQ(log->Count(kind + "Exit"), 1);
            EXPECT_EQ(log->journal.size(), 5u) << "only " << kind << " notifications";
        }
        world.DestroyImmediate(still);
        world.DestroyImmediate(mover);
    }
}

// Leaving by switching things off sends the exit at once, to both sides, and nothing after.
TEST_F(ContactNotificationTest, DisablingDeactivatingOrDestroyingSendsTheExit) {
    enum class Leave { DisableCollider, DeactivateObject, DestroyObject, DisableBody };
    for (Leave how : {Leave::DisableCollider, Leave::DeactivateObject, Leave::DestroyObject, Leave::DisableBody}) {
        SCOPED_TRACE(static_cast<int>(how));
        GameObject* zone = Make("zone", {0, 0}, Body::None);
        Box(zone, {2, 2}, true);
        auto* zoneLog = zone->AddComponent<ContactLog>();
        // The ball starts inside the zone, so of the two frames below the first gives the enter
        // and the second a stay.
        GameObject* ball = Make("ball", {0, 0}, Body::Dynamic);
        auto* collider = Circle(ball);
        auto* ballLog = ball->AddComponent<ContactLog>();
        Frames(2);
        ASSERT_EQ(zoneLog->Count("TriggerEnter"), 1);

        switch (how) {
            case Leave::DisableCollider: collider->SetEnabled(false); break;
            case Leave::DeactivateObject: ball->SetActive(false); break;
            case Leave::DestroyObject: world.Destroy(ball); break;
            case Leave::DisableBody: ball->GetComponent<Rigidbody2D>()->SetEnabled(false); break;
        }
        // No frame has run since the switch, so these exits must have been sent from inside the
        // call. The other two ways are checked only after the frames below.
        if (how == Leave::DisableCollider || how == Leave::DeactivateObject) {
            EXPECT_EQ(zoneLog->Count("TriggerExit"), 1) << "sent at once";
            EXPECT_EQ(ballLog->Count("TriggerExit"), 1) << "the leaving side hears it too";
        }
        Frames(3);
        EXPECT_EQ(zoneLog->Count("TriggerExit"), 1);
        EXPECT_EQ(zoneLog->Count("TriggerEnter"), how == Leave::DisableBody ? 1 : 1);
        // The single stay dates from the second frame above; the three frames since then must add
        // none.
        if (how == Leave::DisableBody) {
            // The collider stays, now static on its own: static against static reports nothing.
            EXPECT_EQ(zoneLog->Count("TriggerStay"), 1);
        }
        world.DestroyImmediate(zone);
        if (how != Leave::DestroyObject) world.DestroyImmediate(ball);
    }
}

TEST_F(ContactNotificationTest, NotificationsReachTheBodyObjectOfAChildCollider) {
    GameObject* zone = Make("zone", {0, 0}, Body::None);
    Box(zone, {2, 2}, true);
    GameObject* car = Make("car", {0, 5}, Body::Dynamic);
    // The collider sits on the child and the body on the parent, so one touch has two objects to
    // tell on this side. The journals are compared whole, which shows that both hear it once and
    // under the zone's name.
    GameObject* bumper = world.CreateObject("bumper", car);
    Box(bumper, {0.5f, 0.5f});
    auto* carLog = car->AddComponent<ContactLog>();
    auto* bumperLog = bumper->AddComponent<ContactLog>();
    Frames(1);
    MoveTo(car, {0, 0});
    Frames(1);
    EXPECT_EQ(carLog->journal, (std::vector<std::string>{"TriggerEnter:zone"}));
    EXPECT_EQ(bumperLog->journal, (std::vector<std::string>{"TriggerEnter:zone"}));
}

TEST_F(ContactNotificationTest, CollisionCarriesPointsNormalsImpulsesAndImpactVelocity) {
    PhysicsSettings::Get().gravity = {0, -10};
    PhysicsSettings::Get().Touch();
    GameObject* ground = Make("ground", {0, 0}, Body::None);
    Box(ground, {10, 1});
    auto* groundLog = ground->AddComponent<ContactLog>();
    // The crate's underside starts at 0.7 and the ground's top is at 0.5. At 4 m/s a step of 0.02
    // s covers 0.08, so the 0.2 gap closes within about three steps and more than five of the ten
    // are left for the stays counted at the end.
    GameObject* crate = Make("crate", {0, 1.2f}, Body::Dynamic);
    Box(crate, {1, 1});
    crate->GetComponent<Rigidbody2D>()->SetVelocity({0, -4});
    auto* crateLog = crate->AddComponent<ContactLog>();
    Frames(10);

    ASSERT_EQ(crateLog->enters.size(), 1u);
    ASSERT_EQ(groundLog->enters.size(), 1u);
    const Collision2D& hit = crateLog->enters[0];
    EXPECT_EQ(hit.gameObject, ground);
    // In the crate's own notification otherCollider is the crate's collider, while gameObject
    // names the ground.
    EXPECT_EQ(hit.otherCollider, crate->GetComponent<Collider2D>());
    EXPECT_EQ(hit.rigidbody, nullptr) << "the ground has no body";
    EXPECT_GT(hit.relativeVelocity.y, 3.5f) << "the ground's velocity minus the falling crate's";
    const auto& points = crateLog->enterContacts[0];
    ASSERT_EQ(points.size(), 2u) << "a box flat on a box touches at two points";
    // The stop is spread over both points, so only their sum compares with mass times speed.
    float impulse = 0;
    for (const ContactPoint2D& p : points) {
        EXPECT_NEAR(p.normal.y, 1, 1e-4f) << "points from the ground toward the crate";
        EXPECT_NEAR(p.point.y, 0.5f, 0.05f);
        impulse += p.normalImpulse;
    }
    EXPECT_NEAR(impulse, 4.0f, 0.6f) << "stopping 1 kg at 4 m/s";
    for (const ContactPoint2D& p : groundLog->enterContacts[0]) EXPECT_NEAR(p.normal.y, -1, 1e-4f);
    EXPECT_GT(crateLog->Count("CollisionStay"), 5) << "resting keeps reporting, asleep or not";
}

// Handlers run after the step and may change anything.
TEST_F(ContactNotificationTest, HandlersMayDestroyDisableAndRetypeSafely) {
    GameObject* zone = Make("zone", {0, 0}, Body::None);
    Box(zone, {4, 4}, true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    std::vector<GameObject*> balls;
    // Which ball is hit first isn't fixed here, so logs are looked up by ball afterwards. The
    // destroyed ball's entry is left alone, as its log is gone with it.
    std::map<GameObject*, ContactLog*> logs;
    for (int i = 0; i < 3; ++i) {
        GameObject* ball = Make("ball" + std::to_string(i), {10, 3.0f * i}, Body::Dynamic);
        Circle(ball);
        logs[ball] = ball->AddComponent<ContactLog>();
        balls.push_back(ball);
    }
    Frames(1);

    // All three enter in one step. On the first enter the handler destroys that ball at once,
    // switches the next one's collider off before its enter is sent, and makes the last one
    // kinematic (which ends its Box2D contact; the engine's own pass picks it up again).
    GameObject *destroyed = nullptr, *switchedOff = nullptr, *retyped = nullptr;
    zoneLog->onEvent = [&](const std::string& kind, Collider2D* other) {
        // Only the first enter acts. Destroying the ball sends an exit into this same handler, and
        // the retyped ball's enter comes later; both return here.
        if (kind != "TriggerEnter" || destroyed) return;
        destroyed = other->gameObject();
        // The first ball left over becomes switchedOff, the second retyped.
        for (GameObject* b : balls) {
            if (b == destroyed) continue;
            (switchedOff ? retyped : switchedOff) = b;
        }
        world.DestroyImmediate(destroyed);
        switchedOff->GetComponent<Collider2D>()->SetEnabled(false);
        retyped->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    };
    for (int i = 0; i < 3; ++i) MoveTo(balls[i], {0.5f * (i - 1), 0});
    Frames(1);
    zoneLog->onEvent = nullptr;
    Frames(3);

    // destroyed points at a deleted object by now and serves only as a mark that the handler ran.
    ASSERT_TRUE(destroyed);
    EXPECT_EQ(zoneLog->Count("TriggerEnter"), 2) << "the first and the retyped one";
    EXPECT_EQ(zoneLog->Count("TriggerExit"), 1) << "the destroyed one, as it went";
    EXPECT_TRUE(logs[switchedOff]->journal.empty()) << "it left before its enter was sent";
    EXPECT_EQ(logs[retyped]->Count("TriggerEnter"), 1);
    EXPECT_EQ(logs[retyped]->Count("TriggerExit"), 0) << "a body change is not a parting";
    EXPECT_EQ(logs[retyped]->Count("TriggerStay"), 3);
}

TEST_F(ContactNotificationTest, AThrowingHandlerIsDisabledAndTheOtherSideStillHears) {
    struct Thrower : Component {
        void OnTriggerEnter2D(Collider2D*) override { throw std::runtime_error("boom"); }
    };
    GameObject* zone = Make("zone", {0, 0}, Body::None);
    Box(zone, {2, 2}, true);
    auto* thrower = zone->AddComponent<Thrower>();
    GameObject* ball = Make("ball", {0, 0}, Body::Dynamic);
    Circle(ball);
    auto* ballLog = ball->AddComponent<ContactLog>();
    Frames(2);
    // The throw must not leave Frames: the component is switched off, and the ball still gets its
    // enter in the first frame and its stay in the second.
    EXPECT_FALSE(thrower->enabled());
    EXPECT_EQ(ballLog->Count("TriggerEnter"), 1);
    EXPECT_EQ(ballLog->Count("TriggerStay"), 1);
}

// A static trigger moved onto a body that has gone to sleep must still notice it.
TEST_F(ContactNotificationTest, SleepingBodiesStillMeetMovedTriggers) {
    PhysicsSettings::Get().gravity = {0, -10};
    PhysicsSettings::Get().Touch();
    GameObject* ground = Make("ground", {0, -0.5f}, Body::None);
    Box(ground, {10, 1});
    GameObject* crate = Make("crate", {0, 0.5f}, Body::Dynamic);
    Box(crate);
    Frames(120);
    // Without sleep the rest would prove nothing, so the test stops here if 120 steps, 2.4
    // simulated seconds, weren't enough.
    ASSERT_TRUE(crate->GetComponent<Rigidbody2D>()->IsSleeping());
    GameObject* spot = Make("spot", {5, 0.5f}, Body::None);
    Box(spot, {1.5f, 1.5f}, true);
    auto* spotLog = spot->AddComponent<ContactLog>();
    Frames(1);
    MoveTo(spot, {0, 0.5f});
    Frames(1);
    // The spot overlaps the ground as well, but both lack a body and report nothing, so the one
    // enter is the crate's.
    EXPECT_EQ(spotLog->Count("TriggerEnter"), 1);
}

// Colliders without a body share one static body: moving, switching off or destroying one of
// them must end its own pairs only, and a move that keeps it touching only stays.
TEST_F(ContactNotificationTest, AColliderWithoutABodyMovedSwitchedOffOrDestroyed) {
    enum class Act { Nudge, MoveAway, DisableCollider, DeactivateObject, DestroyObject };
    for (Act act : {Act::Nudge, Act::MoveAway, Act::DisableCollider, Act::DeactivateObject, Act::DestroyObject}) {
        SCOPED_TRACE(static_cast<int>(act));
        GameObject* zone = Make("zone", {0, 0}, Body::None);
        Collider2D* zoneBox = Box(zone, {2, 2}, true);
        auto* zoneLog = zone->AddComponent<ContactLog>();
        GameObject* other = Make("other", {0.5f, 0}, Body::None);
        Collider2D* otherBox = Box(other, {2, 2}, true);
        GameObject* ball = Make("ball", {0, 0}, Body::Dynamic);
        Collider2D* ballCircle = Circle(ball, 0.3f);
        auto* ballLog = ball->AddComponent<ContactLog>();
        Frames(2);
        // The two zones overlap but are both static, so the zone hears the ball alone while the
        // ball hears both.
        ASSERT_EQ(zoneLog->Count("TriggerEnter"), 1);
        ASSERT_EQ(ballLog->Count("TriggerEnter"), 2);

        switch (act) {
            case Act::Nudge:
                for (int i = 1; i <= 3; ++i) {
                    MoveTo(zone, {0.1f * static_cast<float>(i), 0});
                    Frames(1);
                }
                // The zone's right edge has gone from 1 to 1.3, so x = 1.25 is inside it only
                // after the move. The other zone, reaching 1.5, holds the point too, and the moved
                // one is expected back.
                EXPECT_EQ(Physics2D::OverlapPoint({1.25f, 0.9f}), zoneBox) << "queries see it where it went";
                break;
            case Act::MoveAway:
                MoveTo(zone, {10, 0});
                Frames(1);
                EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), zoneBox);
                break;
            case Act::DisableCollider:
                zoneBox->SetEnabled(false);
                EXPECT_EQ(ballLog->Count("TriggerExit"), 1) << "sent at once";
                break;
            case Act::DeactivateObject:
                zone->SetActive(false);
                EXPECT_EQ(ballLog->Count("TriggerExit"), 1) << "sent at once";
                break;
            case Act::DestroyObject: world.Destroy(zone); break;
        }
        Frames(2);
        bool stays = act == Act::Nudge;
        if (act != Act::DestroyObject) {
            EXPECT_EQ(zoneLog->Count("TriggerEnter"), 1);
            EXPECT_EQ(zoneLog->Count("TriggerExit"), stays ? 0 : 1);
            EXPECT_EQ(zoneBox->IsTouching(ballCircle), stays);
            EXPECT_EQ(ballCircle->IsTouching(zoneBox), stays);
        }
        // Whole entries are kept because the name tells which zone was left; rfind at position 0
        // tests for a prefix.
        std::vector<std::string> ballExits;
        for (const std::string& e : ballLog->journal)
            if (e.rfind("TriggerExit", 0) == 0) ballExits.push_back(e);
        EXPECT_EQ(ballExits, stays ? std::vector<std::string>{} : std::vector<std::string>{"TriggerExit:zone"});
        EXPECT_EQ(ballLog->Count("TriggerEnter"), 2) << "the other zone's pair is untouched";
        EXPECT_TRUE(otherBox->IsTouching(ballCircle));
        EXPECT_TRUE(ballCircle->IsTouchingLayers());

        if (act != Act::DestroyObject) world.DestroyImmediate(zone);
        world.DestroyImmediate(other);
        world.DestroyImmediate(ball);
    }
}

// A solid floor without a body: a body resting on it keeps touching while the floor is nudged,
// and bodies held by joints to the world (a frozen axis, a hinge without a connected body) still
// land on it.
TEST_F(ContactNotificationTest, BodiesRestOnAFloorWithoutABody) {
    PhysicsSettings::Get().gravity = {0, -10};
    PhysicsSettings::Get().Touch();
    GameObject* floor = Make("floor", {0, -0.5f}, Body::None);
    Box(floor, {20, 1});
    GameObject* crate = Make("crate", {0, 1}, Body::Dynamic);
    Box(crate);
    auto* crateLog = crate->AddComponent<ContactLog>();
    GameObject* slider = Make("slider", {3, 1}, Body::Dynamic);
    Box(slider);
    slider->GetComponent<Rigidbody2D>()->SetConstraints(RigidbodyConstraints2D::FreezePositionX);
    // The crate falls 0.5 in about 0.32 s, some 16 of these 60 steps, and rests well before the
    // floor moves.
    Frames(60);
    EXPECT_EQ(crateLog->Count("CollisionEnter"), 1);
    for (int i = 1; i <= 5; ++i) {
        MoveTo(floor, {0.01f * static_cast<float>(i), -0.5f});
        Frames(1);
    }
    EXPECT_EQ(crateLog->Count("CollisionEnter"), 1);
    EXPECT_EQ(crateLog->Count("CollisionExit"), 0);
    EXPECT_NEAR(Pos(crate).y, 0.5f, 0.02f);
    EXPECT_NEAR(Pos(slider).y, 0.5f, 0.02f) << "a body locked to the world still meets static colliders";
    EXPECT_NEAR(Pos(slider).x, 3, 1e-3f);
}

}  // namespace

namespace {
// Listens for the start of a collision only, so its pair is kept but stays and exits go by without
// a trace.
struct EnterOnly : Component {
    int enters = 0;
    void OnCollisionEnter2D(const Collision2D&) override { enters++; }
};
}  // namespace

// Pairs nobody listens to are not kept, though queries still see them touch; a listener that
// arrives while they touch hears the rest (stay, exit) of the touch it came into, not its start.
TEST_F(ContactNotificationTest, OnlyListenedPairsAreKeptAndALateListenerHearsStayAndExit) {
    PhysicsSettings::Get().gravity = {0, -10};
    PhysicsSettings::Get().Touch();
    GameObject* floor = Make("floor", {0, 0}, Body::None);
    auto* floorBox = Box(floor, {10, 1});
    // The floor's top is at 0.5 and the crate's underside at 0.49, so they touch from the first
    // frame.
    GameObject* crate = Make("crate", {0, 0.99f}, Body::Dynamic);
    auto* crateBox = Box(crate);
    GameObject* other = Make("other", {3, 0.99f}, Body::Dynamic);
    Box(other);
    Frames(3);
    EXPECT_TRUE(physics->contacts().IsTouching(floorBox, crateBox));
    EXPECT_TRUE(physics->contacts().IsTouchingLayers(crateBox, ~0u));
    EXPECT_EQ(physics->contacts().keptPairCount(), 0u);

    auto* log = crate->AddComponent<ContactLog>();
    auto* enterOnly = other->AddComponent<EnterOnly>();
    Frames(2);
    EXPECT_EQ(log->journal, (std::vector<std::string>{"CollisionStay:floor", "CollisionStay:floor"}));
    // One listening side is enough: the floor has none, yet its pairs with crate and other are
    // both kept.
    EXPECT_EQ(physics->contacts().keptPairCount(), 2u);
    MoveTo(crate, {0, 5});
    Frames(1);
    EXPECT_EQ(log->journal.back(), "CollisionExit:floor");
    EXPECT_EQ(log->journal.size(), 3u);

    // Meeting again is a new touch, heard from its start; the enter-only side hears only enters.
    MoveTo(crate, {0, 0.99f});
    // other never left the floor, so being set there again must not count as a new touch.
    MoveTo(other, {3, 0.99f});
    Frames(1);
    EXPECT_EQ(log->journal.back(), "CollisionEnter:floor");
    EXPECT_EQ(enterOnly->enters, 0);  // its touch began before it listened
    // Only a real parting, with a frame spent away, makes the next touch a new one for the
    // enter-only side.
    MoveTo(other, {3, 5});
    Frames(1);
    MoveTo(other, {3, 0.99f});
    Frames(1);
    EXPECT_EQ(enterOnly->enters, 1);
}
