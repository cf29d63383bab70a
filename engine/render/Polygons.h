#pragma once
// Polygon helpers for drawing: winding, bands along polylines (lines and trails), discs, and
// ear-clipping triangulation (textured meshes such as slice pieces).

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace eng::polygons {

/// Twice the signed area: positive for counter-clockwise points.
float SignedArea2(const std::vector<Vec2>& points);
/// The points counter-clockwise (reversed when they were clockwise).
std::vector<Vec2> CounterClockwise(std::vector<Vec2> points);
/// A band along a polyline with a width and a colour per point, mitred at the joints (a very
/// sharp joint is bevelled instead), closed when loop. Points closer than a hair are merged.
void Strip(DrawList& list, const std::vector<Vec2>& points, const std::vector<float>& widths,
           const std::vector<Color>& colors, bool loop);
/// A filled disc as a fan (round line caps and corners).
void Disc(DrawList& list, Vec2 centre, float radius, Color color, int segments);
/// Triangles of a simple polygon (either winding) as index triples; empty when degenerate.
std::vector<int> Triangulate(const std::vector<Vec2>& points);

}  // namespace eng::polygons
