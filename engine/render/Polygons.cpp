/*
 * Turns point lists into triangles for flat 2D shapes and keeps no state between calls. Strip and
 * Disc append coloured vertices and triangles straight to the caller's DrawList, while Triangulate
 * draws nothing and returns indices into the points it was given. The sign of a 2D cross product
 * carries the winding throughout: positive means a left turn, or a point on the left of an edge,
 * so the ear test first puts its indices in counter-clockwise order.
 */
#include "engine/render/Polygons.h"

#include <algorithm>
#include <cmath>

namespace eng::polygons {
namespace {
// Positive on the inner (left) side of the directed edge a->b.
float Side(Vec2 a, Vec2 b, Vec2 p) {
    return Vec2::Cross(b - a, p - a);
}
}  // namespace

float SignedArea2(const std::vector<Vec2>& p) {
    float a = 0;
    // Index j trails i by one and starts at the last point, so the closing edge is counted too.
    // The unit square (0,0), (1,0), (1,1), (0,1) sums to 2, twice its area. With no points j wraps
    // round, but the loop body does not run.
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += Vec2::Cross(p[j], p[i]);
    return p.size() < 3 ? 0 : a;
}

std::vector<Vec2> CounterClockwise(std::vector<Vec2> points) {
    if (SignedArea2(points) < 0) std::reverse(points.begin(), points.end());
    return points;
}

void Strip(DrawList& list, const std::vector<Vec2>& inPoints, const std::vector<float>& inWidths,
           const std::vector<Color>& inColors, bool loop) {
    std::vector<Vec2> p;
    std::vector<float> w;
    std::vector<Color> c;
    for (size_t i = 0; i < inPoints.size(); ++i) {
        // Compared with the last kept point, at a distance of 1e-5 (squared, 1e-10). A segment
        // without length has no direction to take a normal from. Width and colour are dropped
        // along with the point, which keeps the three lists in step.
        if (!p.empty() && (inPoints[i] - p.back()).SqrLength() < 1e-10f) continue;
        p.push_back(inPoints[i]);
        w.push_back(inWidths[i]);
        c.push_back(inColors[i]);
    }
    if (loop && p.size() > 2 && (p.front() - p.back()).SqrLength() < 1e-10f) {
        p.pop_back();
        w.pop_back();
        c.pop_back();
    }
    size_t n = p.size();
    if (n < 2) return;
    loop = loop && n > 2;
    auto normalOf = [](Vec2 d) { return Vec2{-d.y, d.x}.Normalized(); };
    std::vector<int> left(n), right(n);
    for (size_t i = 0; i < n; ++i) {
        bool hasPrev = loop || i > 0, hasNext = loop || i + 1 < n;
        Vec2 prev = hasPrev ? normalOf(p[i] - p[(i + n - 1) % n]) : Vec2{};
        Vec2 next = hasNext ? normalOf(p[(i + 1) % n] - p[i]) : Vec2{};
        Vec2 normal = !hasPrev ? next : !hasNext ? prev : (prev + next).Normalized();
        float half = w[i] * 0.5f;
        // The joint's normal halves the angle between the two segment normals, so this is the
        // cosine of half the turn. At a right angle it is 0.707, and a band of width 2 reaches 1 /
        // 0.707 = 1.41 from the corner, which keeps both sides parallel to their segments.
        float cosHalf = Vec2::Dot(normal, hasNext ? next : prev);
        // The mitre grows as the joint sharpens; past four half-widths it is cut back (a bevel look).
        float reach = cosHalf > 0.25f ? half / cosHalf : half * 4.0f;
        if (normal.SqrLength() < 0.5f) {  // the line turns straight back
            normal = hasNext ? next : prev;
            reach = half;
        }
        left[i] = list.AddVertex({p[i] + normal * reach, c[i], {0, 0}});
        right[i] = list.AddVertex({p[i] - normal * reach, c[i], {0, 0}});
    }
    // An open line of 4 points gets 3 quads; a loop gets a fourth, whose j wraps back to point 0.
    for (size_t i = 0; i + 1 < n + (loop ? 1 : 0); ++i) {
        size_t j = (i + 1) % n;
        list.AddTriangle(left[i], right[i], right[j]);
        list.AddTriangle(left[i], right[j], left[j]);
    }
}

void Disc(DrawList& list, Vec2 centre, float radius, Color color, int segments) {
    if (radius <= 0) return;
    segments = std::max(segments, 3);
    int mid = list.AddVertex({centre, color, {0, 0}});
    int first = -1, prev = -1;
    for (int i = 0; i < segments; ++i) {
        float a = 2 * PI * static_cast<float>(i) / static_cast<float>(segments);
        int v = list.AddVertex({centre + Vec2{std::cos(a), std::sin(a)} * radius, color, {0, 0}});
        if (prev >= 0) list.AddTriangle(mid, prev, v);
        if (first < 0) first = v;
        prev = v;
    }
    list.AddTriangle(mid, prev, first);
}

std::vector<int> Triangulate(const std::vector<Vec2>& points) {
    std::vector<int> out;
    size_t n = points.size();
    if (n < 3) return out;
    std::vector<int> idx(n);
    bool ccw = SignedArea2(points) > 0;
    // The tests below assume counter-clockwise order, so a clockwise polygon is walked backwards
    // through idx. The output still holds indices into the caller's own order.
    for (size_t i = 0; i < n; ++i) idx[i] = static_cast<int>(ccw ? i : n - 1 - i);
    auto convex = [&](Vec2 a, Vec2 b, Vec2 c) { return Vec2::Cross(b - a, c - b) > 1e-12f; };
    auto inTriangle = [](Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
        return Side(a, b, p) >= 0 && Side(b, c, p) >= 0 && Side(c, a, p) >= 0;
    };
    size_t guard = 0;
    while (idx.size() > 3 && guard++ < n * n) {
        bool clipped = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            int ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
            Vec2 a = points[ia], b = points[ib], c = points[ic];
            if (!convex(a, b, c)) continue;
            bool empty = true;
            // Points on the triangle's border count as inside, so an ear that touches another
            // corner is refused. Skipping goes by index, not by position.
            for (int k : idx) {
                if (k == ia || k == ib || k == ic) continue;
                if (inTriangle(points[k], a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            out.insert(out.end(), {ia, ib, ic});
            idx.erase(idx.begin() + static_cast<ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not simple (or collinear points): draw what was found
    }
    // Clipping stops at three corners, which form the last triangle: 5 points give 2 ears and this
    // one, 9 indices.
    if (idx.size() == 3) out.insert(out.end(), {idx[0], idx[1], idx[2]});
    return out;
}

}  // namespace eng::polygons
