/*
 * Checks that outlines of different shapes become colliders that cover the right places. Outlines
 * go first straight to the decomposer, where the parts are judged by total area, size, convexity
 * and number, and then through polygon colliders, where points are probed inside and outside the
 * shape. A capsule is probed in the same way at its round ends. Apart from the star, the collider
 * tests query without running a frame, so changes of points, size or scale have to show at once.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/PolygonDecomposer.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace eng;
using test::Body;

namespace {

using Polygon = PolygonDecomposer::Polygon;

// A 12-pointed concave outline: a star of six points, alternating radii 2 and 1.
Polygon Star12() {
    Polygon p;
    for (int i = 0; i < 12; ++i) {
        // Even corners are tips, odd ones notches, 30 degrees apart: i = 0 gives (2, 0), i = 1
        // about (0.87, 0.5).
        float r = i % 2 == 0 ? 2.0f : 1.0f, a = i * PI / 6;
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

float TotalArea(const std::vector<Polygon>& parts) {
    float a = 0;
    // The areas are signed, so a clockwise part would lower the sum and fail the comparison.
    for (auto& p : parts) a += PolygonDecomposer::SignedArea(p);
    return a;
}

TEST(PolygonDecomposerTest, ConcaveOutlinesSplitIntoSmallConvexPartsOfTheSameArea) {
    struct Case {
        const char* name;
        Polygon outline;
        size_t maxParts;
    };
    Polygon reversed = Star12();
    std::reverse(reversed.begin(), reversed.end());
    Polygon comb{{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    // Convex already, but over the limit of 8 corners. A cut adds two corners in total, so 20 + 2
    // * 2 = 24 just fills three parts of 8.
    Polygon circle20;
    for (int i = 0; i < 20; ++i) circle20.push_back({std::cos(i * PI / 10), std::sin(i * PI / 10)});
    Polygon withJunk{{0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 2}, {1, 1}, {0, 2}};  // repeat and straight corner
    const Case cases[] = {{"12-point star", Star12(), 8},
                          {"star clockwise", reversed, 8},
                          {"comb", comb, 5},
                          {"convex 20-gon", circle20, 3},
                          {"repeated and straight points", withJunk, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto parts = PolygonDecomposer::Decompose(c.outline, 8);
        // The clockwise star has a negative area, hence fabs.
        EXPECT_NEAR(TotalArea(parts), std::fabs(PolygonDecomposer::SignedArea(c.outline)), 1e-4f);
        EXPECT_LE(parts.size(), c.maxParts);
        for (auto& part : parts) {
            EXPECT_LE(part.size(), 8u);
            EXPECT_TRUE(PolygonDecomposer::IsConvex(part));
        }
    }
}

TEST(PolygonDecomposerTest, DegenerateOutlinesGiveNothingOrWhatCouldBeCut) {
    EXPECT_TRUE(PolygonDecomposer::Decompose({}, 8).empty());
    EXPECT_TRUE(PolygonDecomposer::Decompose({{0, 0}, {1, 1}}, 8).empty());
    EXPECT_TRUE(PolygonDecomposer::Decompose({{0, 0}, {1, 1}, {2, 2}, {3, 3}}, 8).empty()) << "collinear";
    // A bow tie crosses itself; whatever comes out must still be valid parts.
    for (auto& part : PolygonDecomposer::Decompose({{0, 0}, {2, 2}, {2, 0}, {0, 2}}, 8))
        EXPECT_TRUE(PolygonDecomposer::IsConvex(part));
}

class PolygonColliderTest : public test::PhysicsTest {};

TEST_F(PolygonColliderTest, ConcaveStarKeepsItsAreaAndItsNotches) {
    GameObject* o = Make("star", {10, 0}, Body::Dynamic);
    auto* rb = o->GetComponent<Rigidbody2D>();
    rb->SetUseAutoMass(true);
    auto* poly = o->AddComponent<PolygonCollider2D>();
    poly->SetPoints(Star12());
    Frames(1);
    EXPECT_GE(poly->shapeCount(), 2);
    // Twelve triangles of sides 2 and 1 at 30 degrees: area 6, so mass 6 at density 1.
    EXPECT_NEAR(rb->mass(), 6, 1e-3f);
    auto at = [](float r, float degrees) {
        return Vec2{10 + r * std::cos(degrees * DEG2RAD), r * std::sin(degrees * DEG2RAD)};
    };
    EXPECT_TRUE(poly->OverlapPoint(at(1.9f, 0)));
    // At 15 degrees the edge between a tip and a notch runs about 1.29 from the centre, so 1.1 is
    // inside and 1.5 outside.
    EXPECT_TRUE(poly->OverlapPoint(at(1.1f, 15)));
    EXPECT_FALSE(poly->OverlapPoint(at(1.5f, 15))) << "inside the notch between two points";
}

TEST_F(PolygonColliderTest, MirroredOutlineStillBuilds) {
    // A negative scale turns the outline clockwise in the body's frame.
    GameObject* o = Make("ell", {0, 0}, Body::None);
    auto* poly = o->AddComponent<PolygonCollider2D>();
    poly->SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    EXPECT_TRUE(poly->OverlapPoint({1.5f, 0.5f}));
    // The L's missing corner moves from the upper right to the upper left.
    o->transform()->SetLocalScale({-1, 1, 1});
    EXPECT_FALSE(poly->OverlapPoint({1.5f, 0.5f}));
    EXPECT_TRUE(poly->OverlapPoint({-1.5f, 0.5f}));
    EXPECT_FALSE(poly->OverlapPoint({-1.5f, 1.5f})) << "the notch is mirrored too";
}

TEST_F(PolygonColliderTest, CapsuleEndsAreRound) {
    GameObject* o = Make("pill", {0, 0}, Body::None);
    auto* capsule = o->AddComponent<CapsuleCollider2D>();
    capsule->SetSize({1, 3});
    EXPECT_TRUE(capsule->OverlapPoint({0, 1.45f}));
    EXPECT_TRUE(capsule->OverlapPoint({0.45f, 0.9f}));
    // The upper cap is centred at (0, 1) with radius 0.5, and this point is about 0.6 from there.
    EXPECT_FALSE(capsule->OverlapPoint({0.45f, 1.4f})) << "a box would hold this corner";
    capsule->SetDirection(CapsuleDirection2D::Horizontal);
    capsule->SetSize({3, 1});
    EXPECT_TRUE(capsule->OverlapPoint({1.45f, 0}));
    EXPECT_FALSE(capsule->OverlapPoint({1.4f, 0.45f}));
    capsule->SetDirection(CapsuleDirection2D::Vertical);
    capsule->SetSize({2, 1});  // shorter than wide: a circle
    // The radius is now 1, half the width: 0.95 up is inside though half the height is 0.5, and
    // (0.9, 0.5) is about 1.03 away.
    EXPECT_TRUE(capsule->OverlapPoint({0, 0.95f}));
    EXPECT_FALSE(capsule->OverlapPoint({0.9f, 0.5f}));
    EXPECT_EQ(capsule->shapeCount(), 1);
}

}  // namespace
