/*
 * These tests check the static ray, point, circle and box queries of Physics2D, and the matching
 * queries on colliders and bodies, against a small fixed scene. The fixture's constructor builds
 * that scene for each test, and a test adds further objects where it needs them. Expected
 * distances and hits follow from the box edges, so moving or resizing a box changes numbers
 * throughout. Most tests query without stepping the world; only the touching test runs a frame
 * first, because contacts come from a step.
 */
#include <gtest/gtest.h>

#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace eng;
using test::Body;

namespace {

// Three unit boxes in a row along x (at 2, 4 and 6) on layers 0, 8 and 9, and a trigger circle
// around the origin on layer 13.
class QueryTest : public test::PhysicsTest {
protected:
    // The boxes span x 1.5 to 2.5, 3.5 to 4.5 and 5.5 to 6.5, leaving gaps one unit wide. The
    // distances below depend on these edges.
    QueryTest() {
        int layers[] = {0, 8, 9};
        for (int i = 0; i < 3; ++i) {
            GameObject* o = Make("box" + std::to_string(i), {2.0f + 2 * i, 0}, Body::None);
            o->SetLayer(layers[i]);
            boxes[i] = Box(o);
        }
        GameObject* spot = Make("spot", {0, 0}, Body::None);
        spot->SetLayer(Layers::IS_SET);
        trigger = Circle(spot, 1, true);
    }
    // Keeps the order of the hits, so comparing the result checks sorting as well as membership.
    // Each hit must have a collider, since it is dereferenced unchecked.
    std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
        std::vector<std::string> out;
        for (auto& h : hits) out.push_back(h.collider->gameObject()->name());
        return out;
    }
    Collider2D* boxes[3];
    Collider2D* trigger;
};

TEST_F(QueryTest, RayHitsComeNearestFirstThroughTheMask) {
    // Cast from the left so the ray starts outside everything.
    auto all = Physics2D::RaycastAll({-5, 0}, {1, 0});
    EXPECT_EQ(Names(all), (std::vector<std::string>{"spot", "box0", "box1", "box2"}));
    ASSERT_EQ(all.size(), 4u);
    // From x = -5 to box0's left face at 1.5 is 6.5.
    EXPECT_NEAR(all[1].distance, 6.5f, 1e-4f);
    EXPECT_NEAR(all[1].point.x, 1.5f, 1e-4f);
    EXPECT_NEAR(all[1].normal.x, -1, 1e-4f);
    // The fraction is the distance over the ray's full length, here the default because none was
    // passed.
    EXPECT_NEAR(all[1].fraction, 6.5f / Physics2D::INFINITE_DISTANCE, 1e-6f);

    EXPECT_EQ(Names(Physics2D::RaycastAll({-5, 0}, {1, 0}, 100, Layers::GetMask("Ball", "Wall"))),
              (std::vector<std::string>{"box1", "box2"}));
    // A length of 7 ends at x = 2, past box0's face at 1.5 but short of box1's at 3.5.
    EXPECT_EQ(Names(Physics2D::RaycastAll({-5, 0}, {1, 0}, 7.0f)), (std::vector<std::string>{"spot", "box0"}))
        << "the distance bounds the ray";
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {-1, 0})) << "nothing behind";
    // The mask skips box2, which is nearer. Box1's right face is at 4.5, so the distance is 10 -
    // 4.5 = 5.5, not divided by the direction's length of 3.
    RaycastHit2D first = Physics2D::Raycast({10, 0}, {-3, 0}, 100, 1u << 8);
    EXPECT_EQ(first.collider, boxes[1]);
    EXPECT_NEAR(first.distance, 5.5f, 1e-4f) << "a long direction is only a direction";
}

TEST_F(QueryTest, ZeroDirectionIsAPointQuery) {
    // The drag controllers' hit test: a zero-direction ray reports what contains the point.
    RaycastHit2D hit = Physics2D::Raycast({4.2f, 0.1f}, {0, 0}, 100, Physics2D::ALL_LAYERS);
    EXPECT_EQ(hit.collider, boxes[1]);
    EXPECT_EQ(hit.distance, 0);
    EXPECT_EQ(hit.point, (Vec2{4.2f, 0.1f}));
    EXPECT_FALSE(Physics2D::Raycast({3, 0}, {0, 0}, 100)) << "between the boxes";
    EXPECT_FALSE(Physics2D::Raycast({4, 0}, {0, 0}, 100, Layers::GetMask("Wall"))) << "masked out";
    EXPECT_EQ(Physics2D::Raycast({0, 0.5f}, {0, 0}, 100, 1u << Layers::IS_SET).collider, trigger) << "triggers count";
    EXPECT_EQ(Physics2D::Raycast({4, 0}, {1, 0}, 0).collider, boxes[1]) << "a zero distance too";
}

TEST_F(QueryTest, OverlapsReportInCreationOrder) {
    // A second collider on the same spot as box1, made later.
    GameObject* late = Make("late", {4, 0}, Body::None);
    Collider2D* lateBox = Box(late, {0.5f, 0.5f});
    EXPECT_EQ(Physics2D::OverlapPointAll({4, 0}), (std::vector<Collider2D*>{boxes[1], lateBox}));
    EXPECT_EQ(Physics2D::OverlapPoint({4, 0}), boxes[1]);
    EXPECT_EQ(Physics2D::RaycastAll({4, 0}, {0, 0})[0].collider, boxes[1]) << "ties by age";

    // Radius 0.6 spans x 2.4 to 3.6 and reaches both unit boxes. The late box starts at 3.75, so
    // it needs more than 0.75, which the next radius gives.
    EXPECT_EQ(Physics2D::OverlapCircleAll({3, 0}, 0.6f), (std::vector<Collider2D*>{boxes[0], boxes[1]}));
    EXPECT_EQ(Physics2D::OverlapCircleAll({3, 0}, 0.8f), (std::vector<Collider2D*>{boxes[0], boxes[1], lateBox}));
    EXPECT_TRUE(Physics2D::OverlapCircleAll({3, 0}, 0.4f).empty());
    // A thin box between box0 and box1: upright it fits the gap, turned it reaches both.
    EXPECT_TRUE(Physics2D::OverlapBoxAll({3, 0}, {0.2f, 0.9f}, 0).empty());
    // Turned by 90 degrees, the 1.4 side lies along x and spans 2.3 to 3.7, still short of the
    // late box at 3.75.
    EXPECT_EQ(Physics2D::OverlapBoxAll({3, 0}, {0.2f, 1.4f}, 90), (std::vector<Collider2D*>{boxes[0], boxes[1]}));
    EXPECT_EQ(Physics2D::OverlapBoxAll({3, 0}, {0.2f, 1.4f}, 90, 1u << 8), (std::vector<Collider2D*>{boxes[1]}));
}

TEST_F(QueryTest, RayStartingInsideHitsAtTheOrigin) {
    auto hits = Physics2D::RaycastAll({2, 0}, {1, 0}, 10);
    ASSERT_GE(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider, boxes[0]);
    EXPECT_EQ(hits[0].distance, 0);
    // No surface is crossed at the start, so the normal is the reversed ray direction.
    EXPECT_EQ(hits[0].normal, (Vec2{-1, 0}));
    EXPECT_EQ(hits.size(), 3u) << "one hit per collider";
    // With this off, box0 is skipped because it contains the origin, and box1 becomes the first
    // hit.
    PhysicsSettings::Get().queriesStartInColliders = false;
    EXPECT_EQ(Physics2D::Raycast({2, 0}, {1, 0}, 10).collider, boxes[1]);
}

TEST_F(QueryTest, TriggersCanBeLeftOutOfQueries) {
    PhysicsSettings::Get().queriesHitTriggers = false;
    EXPECT_FALSE(Physics2D::OverlapPoint({0, 0}, Physics2D::ALL_LAYERS));
    EXPECT_EQ(Physics2D::Raycast({-5, 0}, {1, 0}).collider, boxes[0]);
}

TEST_F(QueryTest, EdgesAreHitFromBothSidesAndContainNothing) {
    GameObject* wall = Make("wall", {0, 5}, Body::None);
    auto* edge = wall->AddComponent<EdgeCollider2D>();
    // The points are relative to the object, so the edge runs from (-1, 5) to (1, 5) in the world.
    edge->SetPoints({{-1, 0}, {1, 0}});
    EXPECT_EQ(Physics2D::Raycast({0, 7}, {0, -1}).collider, edge);
    EXPECT_EQ(Physics2D::Raycast({0, 3}, {0, 1}).collider, edge);
    EXPECT_FALSE(Physics2D::OverlapPoint({0, 5}));
}

TEST_F(QueryTest, ColliderQueriesAndTouching) {
    EXPECT_TRUE(boxes[1]->OverlapPoint({4.4f, -0.4f}));
    EXPECT_FALSE(boxes[1]->OverlapPoint({4.6f, 0}));
    Bounds2D b = boxes[2]->bounds();
    EXPECT_NEAR(b.min.x, 5.5f, 1e-4f);
    EXPECT_NEAR(b.max.y, 0.5f, 1e-4f);

    // The circle's bottom is at 0.9 - 0.5 = 0.4, overlapping box1's top at 0.5, so the first step
    // already finds a contact.
    GameObject* ball = Make("ball", {4, 0.9f}, Body::Dynamic);
    auto* circle = Circle(ball, 0.5f);
    EXPECT_FALSE(circle->IsTouching(boxes[1])) << "nothing is known before a step";
    Frames(1);
    EXPECT_TRUE(circle->IsTouching(boxes[1]));
    EXPECT_TRUE(boxes[1]->IsTouching(circle));
    EXPECT_FALSE(circle->IsTouching(boxes[0]));
    // The mask is matched against the other collider's layer: box1 is on layer 8.
    EXPECT_TRUE(circle->IsTouchingLayers(Layers::GetMask("Ball")));
    EXPECT_FALSE(circle->IsTouchingLayers(Layers::GetMask("Wall")));
    EXPECT_TRUE(ball->GetComponent<Rigidbody2D>()->IsTouching(boxes[1]));
}

TEST_F(QueryTest, NoPhysicsMeansEmptyAnswers) {
    World other;  // the current world now, with no physics installed
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}));
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 100).empty());
}

}  // namespace
