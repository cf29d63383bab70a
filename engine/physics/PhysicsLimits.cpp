/*
 * Keeps numbers and shapes within what Box2D accepts. Clamp and IsSafe handle single values and
 * points. PolygonProblem and PathsProblem explain in words why an outline is refused, with an
 * empty string for a good one, while the remaining checks give a yes or no about shapes and points
 * in Box2D's own types. Nothing here keeps state or changes its input, so the checks can run in
 * any order.
 */
#include "engine/physics/PhysicsLimits.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace eng::physics_limits {

float Clamp(float v, const FieldRange& range, float fallback) {
    // NaN has to be caught first, since its comparisons are all false and std::clamp would hand it
    // back. The fallback is returned as given, without being held to the range.
    if (std::isnan(v)) return fallback;
    // Infinity needs no case of its own: against a range of 0 to 10000 it becomes 10000. Working
    // in double lets a bound beyond float's reach be cut by the second clamp before the cast.
    double d = std::clamp(static_cast<double>(v), range.min, range.max);
    // A range of any size still keeps the value a finite float.
    return static_cast<float>(
        std::clamp(d, -double(std::numeric_limits<float>::max()), double(std::numeric_limits<float>::max())));
}

Vec2 Clamp(Vec2 v, const FieldRange& range) {
    // The axes are independent: a NaN on one becomes 0, the default fallback, and the other keeps
    // its clamped value.
    return {Clamp(v.x, range), Clamp(v.y, range)};
}

bool IsSafe(Vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= MAX_COORDINATE &&
           std::fabs(p.y) <= MAX_COORDINATE;
}

namespace {
double Cross(double ax, double ay, double bx, double by) {
    return ax * by - ay * bx;
}

// Whether segments p1p2 and q1q2 touch (including end points lying on the other segment).
bool SegmentsTouch(Vec2 p1, Vec2 p2, Vec2 q1, Vec2 q2) {
    // Positive when c lies left of the direction a to b, negative on the right, zero on the line:
    // for a = (0, 0), b = (1, 0), c = (0, 1) it is 1.
    auto side = [](Vec2 a, Vec2 b, Vec2 c) { return Cross(b.x - a.x, b.y - a.y, c.x - a.x, c.y - a.y); };
    auto within = [](Vec2 a, Vec2 b, Vec2 c) {  // c on the line ab: is it between a and b?
        return std::min(a.x, b.x) <= c.x && c.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= c.y &&
               c.y <= std::max(a.y, b.y);
    };
    double d1 = side(q1, q2, p1), d2 = side(q1, q2, p2), d3 = side(p1, p2, q1), d4 = side(p1, p2, q2);
    // A true crossing has the ends of each segment strictly on opposite sides of the other. The
    // zero cases below catch touching ends and overlap along one line; they need within, as a
    // point can be on the line yet beyond the segment.
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    return (d1 == 0 && within(q1, q2, p1)) || (d2 == 0 && within(q1, q2, p2)) || (d3 == 0 && within(p1, p2, q1)) ||
           (d4 == 0 && within(p1, p2, q2));
}
}  // namespace

std::string PolygonProblem(const std::vector<Vec2>& outline) {
    size_t n = outline.size();
    if (n < 3) return "a polygon needs at least 3 points, got " + std::to_string(n);
    double area2 = 0;
    for (size_t i = 0; i < n; ++i) {
        const Vec2 &a = outline[i], &b = outline[(i + 1) % n];
        // The sum is twice the signed area, and its sign follows the winding, so fabs below
        // accepts either direction. A unit square gives 2 or -2, an area of 1.
        area2 += Cross(a.x, a.y, b.x, b.y);
    }
    // Thinner than the physics engine's own tolerance, a polygon is a line to it.
    double minArea = double(b2_linearSlop) * b2_linearSlop;
    if (std::fabs(area2) * 0.5 < minArea) {
        char text[96];
        std::snprintf(text, sizeof text, "the polygon has no area (%g); its points lie on a line or on one spot",
                      std::fabs(area2) * 0.5);
        return text;
    }
    // Edges i and j cross unless they are neighbours (which share a corner by design).
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            // The last edge is also a neighbour of the first. A square therefore tests just the
            // pairs 0-2 and 1-3, and a triangle tests none.
            bool neighbours = j == i + 1 || (i == 0 && j == n - 1);
            if (neighbours) continue;
            if (SegmentsTouch(outline[i], outline[(i + 1) % n], outline[j], outline[(j + 1) % n]))
                return "the polygon's edges " + std::to_string(i) + " and " + std::to_string(j) + " cross";
        }
    }
    return {};
}

std::string PathsProblem(const std::vector<std::vector<Vec2>>& paths) {
    for (size_t i = 0; i < paths.size(); ++i) {
        // The size is checked before PolygonProblem, whose comparison of edge pairs grows with the
        // square of the count: 1000 points already make nearly 500,000 pairs.
        if (paths[i].size() > MAX_PATH_POINTS)
            return "path " + std::to_string(i) + ": expected at most " + std::to_string(MAX_PATH_POINTS) +
                   " points, got " + std::to_string(paths[i].size());
        std::string problem = PolygonProblem(paths[i]);
        if (!problem.empty()) return "path " + std::to_string(i) + ": " + problem;
    }
    return {};
}

namespace {
bool InReach(b2Vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= 2 * MAX_COORDINATE &&
           std::fabs(p.y) <= 2 * MAX_COORDINATE;
}
}  // namespace

bool ShapeFitsBox2D(const b2Shape& shape) {
    // This applies to every shape type, since the radius sits in the b2Shape base. The isfinite
    // test is needed because NaN would pass both comparisons.
    if (!std::isfinite(shape.m_radius) || shape.m_radius < 0 || shape.m_radius > MAX_COORDINATE) return false;
    switch (shape.GetType()) {
        case b2Shape::e_circle: return InReach(static_cast<const b2CircleShape&>(shape).m_p);
        case b2Shape::e_edge: {
            const auto& e = static_cast<const b2EdgeShape&>(shape);
            return InReach(e.m_vertex1) && InReach(e.m_vertex2);
        }
        case b2Shape::e_polygon: {
            const auto& poly = static_cast<const b2PolygonShape&>(shape);
            for (int i = 0; i < poly.m_count; ++i)
                if (!InReach(poly.m_vertices[i])) return false;
            return true;
        }
        default: return false;
    }
}

// Sums mass, centre and inertia about the body's origin over the existing fixtures plus the new
// shape, then checks what remains after moving to the centre of mass. A shape of mass 1 and own
// inertia 0.01 at distance 100 has inertia 10000.01 and shift 10000; the 0.01 left is below the
// threshold of about 0.2, so it is refused. At distance 1 the threshold is about 0.00002 and it
// passes.
bool InertiaResolvable(const b2Body* body, const b2Shape& extra, float density) {
    double mass = 0, cx = 0, cy = 0, inertia = 0;
    auto add = [&](const b2Shape& shape, float d) {
        if (d <= 0) return;
        b2MassData md;
        shape.ComputeMass(&md, d);
        mass += md.mass;
        cx += double(md.mass) * md.center.x;
        cy += double(md.mass) * md.center.y;
        inertia += md.I;
    };
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) add(*f->GetShape(), f->GetDensity());
    add(extra, density);
    if (mass <= 0 || inertia <= 0) return true;  // Box2D then skips the subtraction
    cx /= mass;
    cy /= mass;
    double shift = mass * (cx * cx + cy * cy);
    // Box2D works in float: what is left must stand well above float's rounding of the terms.
    return inertia - shift > 1e-5 * (inertia + shift);
}

bool PolygonFitsBox2D(const b2Vec2* points, int count) {
    // The upper bound also protects the fixed-size array ps, which takes up to count points.
    if (count < 3 || count > b2_maxPolygonVertices) return false;
    // The same welding and gift wrapping as b2PolygonShape::Set.
    b2Vec2 ps[b2_maxPolygonVertices];
    int n = 0;
    const float weld = 0.5f * b2_linearSlop;
    for (int i = 0; i < count; ++i) {
        b2Vec2 v = points[i];
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || std::fabs(v.x) > 2 * MAX_COORDINATE ||
            std::fabs(v.y) > 2 * MAX_COORDINATE)
            return false;
        bool unique = true;
        for (int j = 0; j < n; ++j)
            if (b2DistanceSquared(v, ps[j]) < weld * weld) unique = false;
        if (unique) ps[n++] = v;
    }
    if (n < 3) return false;
    // The wrapping starts at the rightmost point, the lowest one on a tie, which is certain to be
    // a hull corner.
    int i0 = 0;
    float x0 = ps[0].x;
    for (int i = 1; i < n; ++i) {
        float x = ps[i].x;
        if (x > x0 || (x == x0 && ps[i].y < ps[i0].y)) {
            i0 = i;
            x0 = x;
        }
    }
    int hull[b2_maxPolygonVertices];
    int m = 0, ih = i0;
    for (;;) {
        // Keeps hull from overrunning should rounding stop the walk from returning to i0.
        if (m >= b2_maxPolygonVertices) return false;
        hull[m] = ih;
        int ie = 0;
        for (int j = 1; j < n; ++j) {
            if (ie == ih) {
                ie = j;
                continue;
            }
            b2Vec2 r = ps[ie] - ps[hull[m]], v = ps[j] - ps[hull[m]];
            float c = b2Cross(r, v);
            // A negative cross product puts j clockwise of the current candidate, so the walk
            // keeps the outermost point and the hull comes out counter-clockwise. On a tie the
            // farther point wins, which drops points in the middle of a straight edge.
            if (c < 0.0f) ie = j;
            if (c == 0.0f && v.LengthSquared() > r.LengthSquared()) ie = j;
        }
        ++m;
        ih = ie;
        if (ie == i0) break;
    }
    if (m < 3) return false;
    // The area as b2PolygonShape's centroid and mass computations take it, about the first corner.
    b2Vec2 s = ps[hull[0]];
    float area = 0;
    for (int i = 0; i < m; ++i) {
        b2Vec2 e1 = ps[hull[i]] - s, e2 = ps[hull[(i + 1) % m]] - s;
        b2Vec2 edge = ps[hull[(i + 1) % m]] - ps[hull[i]];
        if (edge.LengthSquared() <= 4 * b2_epsilon * b2_epsilon) return false;
        // The counter-clockwise hull makes these triangles count as positive, so no fabs is needed
        // before the comparison below.
        area += 0.5f * b2Cross(e1, e2);
    }
    return area > 4 * b2_epsilon;
}

}  // namespace eng::physics_limits
