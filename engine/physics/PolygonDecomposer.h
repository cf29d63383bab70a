#pragma once
// Splits a simple polygon, concave or not and of either winding, into convex counter-clockwise
// parts of at most a given number of vertices (Box2D takes eight). Ear clipping makes triangles,
// then neighbouring parts are merged across their shared edge while the result stays convex and
// small enough (Hertel-Mehlhorn), so a typical concave outline needs only a few parts. Repeated
// and collinear points are dropped first. The parts cover the polygon exactly.

#include <vector>

#include "engine/core/Math.h"

namespace eng {

class PolygonDecomposer {
public:
    using Polygon = std::vector<Vec2>;

    /// The convex parts; empty for fewer than three distinct, non-collinear points. A
    /// self-intersecting outline yields the parts that could be cut before the fault.
    static std::vector<Polygon> Decompose(const Polygon& outline, int maxVertices = 8);
    /// Positive for counter-clockwise outlines.
    static float SignedArea(const Polygon& outline);
    /// Convex and counter-clockwise (collinear corners allowed).
    static bool IsConvex(const Polygon& outline);
};

}  // namespace eng
