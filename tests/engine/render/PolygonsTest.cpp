// Triangulation, checked by area: the triangles must cover the outline exactly.

#include <gtest/gtest.h>

#include "engine/render/Polygons.h"

namespace {
using eng::Vec2;
namespace polygons = eng::polygons;

// Sums triangle areas without their sign, so a gap or an overlap shows as a wrong total whichever
// way the outline winds.
float Area(const std::vector<Vec2>& p) {
    return std::fabs(polygons::SignedArea2(p)) / 2;
}

TEST(PolygonsTest, TriangulatesConcaveOutlinesOfEitherWinding) {
    std::vector<Vec2> ell{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};  // an L, area 3
    for (bool reverse : {false, true}) {
        auto pts = ell;
        if (reverse) std::reverse(pts.begin(), pts.end());
        auto tris = polygons::Triangulate(pts);
        // Six corners give 6 - 2 = 4 triangles, three indices each.
        ASSERT_EQ(tris.size(), 12u);
        float total = 0;
        for (size_t i = 0; i < tris.size(); i += 3) total += Area({pts[tris[i]], pts[tris[i + 1]], pts[tris[i + 2]]});
        EXPECT_NEAR(total, 3, 1e-5f);
    }
    // Two points enclose nothing, so the result is empty.
    EXPECT_TRUE(polygons::Triangulate({{0, 0}, {1, 1}}).empty());
}

}  // namespace
