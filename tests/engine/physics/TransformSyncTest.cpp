#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace eng;
using test::Body;

namespace {

class TransformSyncTest : public test::PhysicsTest {};

TEST_F(TransformSyncTest, MovingAStaticColliderMovesItForQueriesAndContacts) {
    GameObject* spot = Make("spot", {0, 0}, Body::None);
    Collider2D* box = Box(spot, {1, 1}, true);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), box);
    MoveTo(spot, {3, 0});
    EXPECT_FALSE(Physics2D::OverlapPoint({0, 0})) << "a query sees the move at once";
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), box);

    // Moved through a parent, turned by a parent.
    GameObject* holder = Make("holder", {0, 0}, Body::None);
    spot->SetParent(holder);
    holder->transform()->SetPosition({0, 5, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({3, 5}), box);
    holder->transform()->SetEulerAngles({0, 0, 90});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 8}), box);

    // The moved trigger meets a body that was resting where it lands.
    GameObject* ball = Make("ball", {10, 0}, Body::Dynamic);
    Circle(ball, 0.2f);
    auto* log = spot->AddComponent<test::ContactLog>();
    Frames(2);
    spot->SetParent(nullptr);
    MoveTo(spot, {10, 0});
    Frames(1);
    EXPECT_EQ(log->Count("TriggerEnter"), 1);
}

TEST_F(TransformSyncTest, AStaticColliderBeyondTheBoundsIsHeldAtTheirEdge) {
    std::string errors;
    log::SetCapture([&](std::string_view line, bool isError) {
        if (isError) errors += std::string(line) + "\n";
    });
    GameObject* far = Make("far", {5e7f, 3}, Body::None);
    Collider2D* box = Box(far);
    EXPECT_EQ(Physics2D::OverlapPoint({1e6f, 3}), box);
    log::SetCapture(nullptr);
    EXPECT_NE(errors.find("far: position is beyond ±1e6"), std::string::npos) << errors;
}

TEST_F(TransformSyncTest, ScalingRebuildsTheShape) {
    GameObject* o = Make("coin", {0, 0}, Body::None);
    auto* circle = Circle(o, 0.5f);
    EXPECT_FALSE(Physics2D::OverlapPoint({0.9f, 0}));
    o->transform()->SetLocalScale({2, 2, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0}), circle);
    // A non-uniform scale takes the larger factor for a circle.
    o->transform()->SetLocalScale({0.5f, 3, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({1.4f, 0}), circle);
    EXPECT_FALSE(Physics2D::OverlapPoint({1.6f, 0}));

    // A box under a scaled parent, with a body: its mass keeps the set value, the shape grows.
    GameObject* parent = Make("parent", {5, 0}, Body::None);
    parent->transform()->SetLocalScale({3, 1, 1});
    GameObject* crate = Make("crate", {5, 0}, Body::Dynamic, parent);
    MoveTo(crate, {5, 0});
    Collider2D* box = Box(crate);
    EXPECT_EQ(Physics2D::OverlapPoint({6.4f, 0}), box);
    EXPECT_FALSE(Physics2D::OverlapPoint({5, 0.6f}));
}

TEST_F(TransformSyncTest, DynamicBodiesWritePosesBackAndTeleportWhenMovedByCode) {
    PhysicsSettings::Get().gravity = {0, -10};
    PhysicsSettings::Get().Touch();
    GameObject* ball = Make("ball", {0, 10}, Body::Dynamic);
    ball->transform()->SetLocalPosition({0, 10, 4});
    Circle(ball);
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->SetAngularDrag(0);
    rb->SetAngularVelocity(90);
    Frames(50);  // one second
    EXPECT_NEAR(Pos(ball).y, 10 - 5, 0.15f);
    EXPECT_EQ(ball->transform()->position().z, 4) << "depth is left alone";
    EXPECT_NEAR(ball->transform()->angle(), 90, 1) << "written back in degrees";

    MoveTo(ball, {20, 0});
    Frames(1);
    EXPECT_NEAR(Pos(ball).x, 20, 1e-4f) << "the move by code wins over the body";
    EXPECT_LT(rb->velocity().y, -9) << "a teleport keeps the velocity";

    // A body under a moving parent (not a body) follows the parent.
    GameObject* cart = Make("cart", {0, 0}, Body::None);
    GameObject* rider = Make("rider", {0, 0}, Body::Kinematic, cart);
    Box(rider);
    Frames(1);
    MoveTo(cart, {7, 7});
    Frames(1);
    EXPECT_NEAR(rider->GetComponent<Rigidbody2D>()->position().x, 7, 1e-4f);
}

TEST_F(TransformSyncTest, ChangingLayerRefiltersContacts) {
    GameObject* floor = Make("floor", {0, 0}, Body::None);
    Box(floor, {10, 1});
    GameObject* crate = Make("crate", {0, 0.9f}, Body::Dynamic);
    Box(crate);
    auto* log = crate->AddComponent<test::ContactLog>();
    Frames(1);
    ASSERT_EQ(log->Count("CollisionEnter"), 1);
    Physics2D::IgnoreLayerCollision(Layers::IS_SET, Layers::DEFAULT);
    crate->SetLayer(Layers::IS_SET);
    Frames(1);
    EXPECT_EQ(log->Count("CollisionExit"), 1);
    Physics2D::IgnoreLayerCollision(Layers::IS_SET, Layers::DEFAULT, false);
    Frames(2);  // Box2D finds pairs a refilter opens at the end of a step
    EXPECT_EQ(log->Count("CollisionEnter"), 2) << "a matrix change applies to existing colliders";
}

TEST_F(TransformSyncTest, EditsAfterQuietStepsStillReachTheColliders) {
    // Steps where nothing but the bodies moved leave the colliders alone; each kind of edit must
    // still get through after them (layers: ChangingLayerRefiltersContacts).
    GameObject* wall = Make("wall", {0, 0}, Body::None);
    auto* box = Box(wall, {1, 1});
    GameObject* ball = Make("ball", {0, 20}, Body::Dynamic);
    Circle(ball, 0.2f);
    ball->GetComponent<eng::Rigidbody2D>()->SetVelocity({1, 0});  // moves every step
    // A static body on a child of the moving ball: carried along with it.
    GameObject* badge = Make("badge", {0, 21}, Body::Static, ball);
    auto* badgeBox = Box(badge, {0.2f, 0.2f});
    Frames(5);

    box->SetSize({3, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({1.2f, 0}), box) << "a shape edit";
    Frames(5);
    MoveTo(wall, {0, -4});
    EXPECT_EQ(Physics2D::OverlapPoint({0, -4}), box) << "a move by code";
    Frames(5);
    EXPECT_EQ(Physics2D::OverlapPoint(Pos(badge)), badgeBox) << "the nested body follows its parent";
    EXPECT_GT(Pos(badge).x, 0.25f);

    // Writing the value a transform already has is no change at all.
    uint64_t revision = wall->transform()->WorldRevision();
    wall->transform()->SetPosition(wall->transform()->position());
    wall->transform()->SetLocalScale(wall->transform()->localScale());
    EXPECT_EQ(wall->transform()->WorldRevision(), revision);
}

}  // namespace
