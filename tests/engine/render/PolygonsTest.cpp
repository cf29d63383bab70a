// Clipping and triangulation, checked by area: what is kept plus what is cut away must add up.

#include <gtest/gtest.h>

#include "engine/render/Polygons.h"

namespace {
using eng::DrawVertex;
using eng::Vec2;
namespace polygons = eng::polygons;

std::vector<Vec2> Points(const std::vector<DrawVertex>& v) {
    std::vector<Vec2> p;
    for (const auto& d : v) p.push_back(d.position);
    return p;
}
float Area(const std::vector<Vec2>& p) {
    return std::fabs(polygons::SignedArea2(p)) / 2;
}

std::vector<DrawVertex> Square(float x0, float y0, float x1, float y1) {
    return {{{x0, y0}, {}, {0, 1}}, {{x1, y0}, {}, {1, 1}}, {{x1, y1}, {}, {1, 0}}, {{x0, y1}, {}, {0, 0}}};
}

TEST(PolygonsTest, InsidePlusOutsideIsTheWhole) {
    std::vector<Vec2> diamond{{0, -1}, {1, 0}, {0, 1}, {-1, 0}};  // area 2, counter-clockwise
    struct Case {
        std::vector<DrawVertex> subject;
        float inside;
    } cases[] = {
        {Square(-1, -1, 1, 1), 2},                  // holds the whole diamond
        {Square(0, 0, 2, 2), 0.5f},                 // a quarter of it
        {Square(3, 3, 4, 4), 0},                    // apart
        {Square(-0.2f, -0.2f, 0.2f, 0.2f), 0.16f},  // inside it entirely
    };
    for (const Case& c : cases) {
        float inside = Area(Points(polygons::ClipToConvex(c.subject, diamond)));
        float outside = 0;
        for (auto& piece : polygons::SubtractConvex(c.subject, diamond)) outside += Area(Points(piece));
        EXPECT_NEAR(inside, c.inside, 1e-4f);
        EXPECT_NEAR(inside + outside, Area(Points(c.subject)), 1e-4f);
    }
}

TEST(PolygonsTest, ClippingCarriesTextureCoordinates) {
    auto clipped = polygons::ClipToConvex(Square(0, 0, 2, 2), {{1, -1}, {3, -1}, {3, 3}, {1, 3}});
    ASSERT_EQ(clipped.size(), 4u);
    for (const DrawVertex& v : clipped) EXPECT_NEAR(v.uv.x, v.position.x / 2, 1e-5f);
}

TEST(PolygonsTest, TriangulatesConcaveOutlinesOfEitherWinding) {
    std::vector<Vec2> ell{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};  // an L, area 3
    for (bool reverse : {false, true}) {
        auto pts = ell;
        if (reverse) std::reverse(pts.begin(), pts.end());
        auto tris = polygons::Triangulate(pts);
        ASSERT_EQ(tris.size(), 12u);
        float total = 0;
        for (size_t i = 0; i < tris.size(); i += 3)
            total += Area({pts[tris[i]], pts[tris[i + 1]], pts[tris[i + 2]]});
        EXPECT_NEAR(total, 3, 1e-5f);
    }
    EXPECT_TRUE(polygons::Triangulate({{0, 0}, {1, 1}}).empty());
}

}  // namespace
