/*
 * Works on lists of indices into one cleaned array of points, held in double and turned back into
 * float only for the output. Decompose cleans the outline, makes it counter-clockwise and keeps it
 * whole if it is already convex. Otherwise EarClip cuts triangles and Merge joins them pair by
 * pair. Parts above the vertex limit, which only the convex shortcut can leave, are cut into fans
 * at the end. The steps after cleaning rely on the counter-clockwise order, since a positive cross
 * product is what marks a convex corner.
 */
#include "engine/physics/PolygonDecomposer.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
struct P {
    double x, y;
};
// Positive when o, a, b turn left, zero when they lie on a line; the size is twice the triangle's
// area.
double Cross(P o, P a, P b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Drops repeated points and corners that do not turn, until none is left to drop.
std::vector<P> Clean(const std::vector<Vec2>& in) {
    std::vector<P> pts;
    for (Vec2 v : in) pts.push_back({v.x, v.y});
    double scale = 0;
    for (P p : pts) scale = std::max({scale, std::fabs(p.x), std::fabs(p.y)});
    // Cross products grow with the square of the coordinates, so the tolerance does too: with
    // coordinates up to 100 it is 1e-9 * 10000 = 1e-5.
    const double eps = 1e-9 * std::max(1.0, scale * scale);
    bool changed = true;
    while (changed && pts.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            P a = pts[(i + pts.size() - 1) % pts.size()], b = pts[i], c = pts[(i + 1) % pts.size()];
            double dx = b.x - a.x, dy = b.y - a.y;
            bool repeated = dx * dx + dy * dy <= eps;
            // The dot product must not be negative: a corner where the outline doubles back on
            // itself also has a zero cross product, but it is kept.
            bool straight =
                std::fabs(Cross(a, b, c)) <= eps && (b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y) >= 0;
            if (repeated || straight) {
                pts.erase(pts.begin() + static_cast<long>(i));
                changed = true;
                // Looks at the same index again, which now holds the next point. At i = 0 the
                // unsigned value wraps and the loop's ++i brings it back to 0.
                --i;
            }
        }
    }
    if (pts.size() < 3) pts.clear();
    return pts;
}

// Twice the signed area by the shoelace formula; the callers need only its sign.
double Area2(const std::vector<P>& pts, const std::vector<int>& idx) {
    double a = 0;
    for (size_t i = 0; i < idx.size(); ++i) {
        P p = pts[idx[i]], q = pts[idx[(i + 1) % idx.size()]];
        a += p.x * q.y - q.x * p.y;
    }
    return a;
}

bool InTriangle(P p, P a, P b, P c) {
    // Inside or on an edge: a vertex touching the ear's edge would make the cut overlap.
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Tests the turn at each corner and lets a right turn of up to eps pass, so that rounding on
// nearly straight corners does not reject a part.
bool ConvexIndices(const std::vector<P>& pts, const std::vector<int>& poly, double eps) {
    size_t n = poly.size();
    for (size_t i = 0; i < n; ++i)
        if (Cross(pts[poly[i]], pts[poly[(i + 1) % n]], pts[poly[(i + 2) % n]]) < -eps) return false;
    return true;
}

// Cuts one ear per round and starts again from the front of the ring, as each cut changes the
// neighbours. A simple outline of n points gives n - 2 triangles, fewer if the last one is flat.
// The input must be counter-clockwise, or the corner test would take reflex corners for ears.
std::vector<std::vector<int>> EarClip(const std::vector<P>& pts) {
    std::vector<std::vector<int>> tris;
    std::vector<int> ring(pts.size());
    for (size_t i = 0; i < ring.size(); ++i) ring[i] = static_cast<int>(i);
    while (ring.size() > 3) {
        size_t n = ring.size();
        bool clipped = false;
        for (size_t i = 0; i < n; ++i) {
            int ia = ring[(i + n - 1) % n], ib = ring[i], ic = ring[(i + 1) % n];
            P a = pts[ia], b = pts[ib], c = pts[ic];
            if (Cross(a, b, c) <= 0) continue;  // reflex or flat: not an ear
            bool blocked = false;
            for (int j : ring) {
                if (j == ia || j == ib || j == ic) continue;
                P p = pts[j];
                // Another vertex at the same place as a corner lies on the triangle's edge and
                // would block the ear, although it does not reach into it.
                bool sharesCorner =
                    (p.x == a.x && p.y == a.y) || (p.x == b.x && p.y == b.y) || (p.x == c.x && p.y == c.y);
                if (!sharesCorner && InTriangle(p, a, b, c)) {
                    blocked = true;
                    break;
                }
            }
            if (blocked) continue;
            tris.push_back({ia, ib, ic});
            ring.erase(ring.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) return tris;  // self-intersecting: keep what was cut
    }
    if (Area2(pts, ring) > 0) tris.push_back(ring);
    return tris;
}

// Merges the two parts across their shared edge u-v, or returns an empty part when they share
// none. a runs ... u, v ... and b runs ... v, u ...
std::vector<int> Merge(const std::vector<int>& a, const std::vector<int>& b) {
    // The edge runs in opposite directions in two counter-clockwise neighbours. With a = {0, 1, 2}
    // and b = {0, 2, 3}, a has 2-0 and b has 0-2: the result takes 0, 1, 2 from a and adds 3 from
    // b, so it has na + nb - 2 vertices.
    size_t na = a.size(), nb = b.size();
    for (size_t i = 0; i < na; ++i) {
        int u = a[i], v = a[(i + 1) % na];
        for (size_t j = 0; j < nb; ++j) {
            if (b[j] != v || b[(j + 1) % nb] != u) continue;
            std::vector<int> out;
            // a from v around to u, then b from after u around to before v.
            for (size_t k = 0; k < na; ++k) out.push_back(a[(i + 1 + k) % na]);
            for (size_t k = 2; k < nb; ++k) out.push_back(b[(j + k) % nb]);
            return out;
        }
    }
    return {};
}
}  // namespace

float PolygonDecomposer::SignedArea(const Polygon& outline) {
    double a = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        Vec2 p = outline[i], q = outline[(i + 1) % outline.size()];
        a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return static_cast<float>(a * 0.5);
}

bool PolygonDecomposer::IsConvex(const Polygon& outline) {
    std::vector<P> pts;
    for (Vec2 v : outline) pts.push_back({v.x, v.y});
    std::vector<int> idx(pts.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<int>(i);
    return pts.size() >= 3 && Area2(pts, idx) > 0 && ConvexIndices(pts, idx, 1e-9);
}

std::vector<PolygonDecomposer::Polygon> PolygonDecomposer::Decompose(const Polygon& outline, int maxVertices) {
    // Below three the fan loop at the end would not advance.
    maxVertices = std::max(3, maxVertices);
    std::vector<P> pts = Clean(outline);
    if (pts.empty()) return {};
    std::vector<int> all(pts.size());
    for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
    // Reversing the points leaves the index list valid, as it just counts from 0 to n - 1.
    if (Area2(pts, all) < 0) std::reverse(pts.begin(), pts.end());

    double scale = 0;
    for (P p : pts) scale = std::max({scale, std::fabs(p.x), std::fabs(p.y)});
    const double eps = 1e-9 * std::max(1.0, scale * scale);

    std::vector<std::vector<int>> parts;
    if (ConvexIndices(pts, all, eps)) {
        parts.push_back(all);
    } else {
        parts = EarClip(pts);
        // Greedy merging; every accepted merge removes a part, so this ends.
        bool merged = true;
        // Both loops stop after a merge and start over, because the erase shifts the later parts
        // and the grown part may now fit others it was tried with before.
        while (merged) {
            merged = false;
            for (size_t i = 0; i < parts.size() && !merged; ++i) {
                for (size_t j = i + 1; j < parts.size() && !merged; ++j) {
                    std::vector<int> m = Merge(parts[i], parts[j]);
                    if (m.empty() || static_cast<int>(m.size()) > maxVertices || !ConvexIndices(pts, m, eps)) continue;
                    parts[i] = std::move(m);
                    parts.erase(parts.begin() + static_cast<long>(j));
                    merged = true;
                }
            }
        }
    }

    // A convex part that is still too large is cut into a fan of smaller convex parts.
    auto point = [&](int k) { return Vec2{static_cast<float>(pts[k].x), static_cast<float>(pts[k].y)}; };
    std::vector<Polygon> out;
    for (auto& part : parts) {
        size_t n = part.size();
        if (n <= static_cast<size_t>(maxVertices)) {
            Polygon piece;
            for (int k : part) piece.push_back(point(k));
            out.push_back(std::move(piece));
            continue;
        }
        // Each piece starts at vertex 0 and takes the next run of vertices; the last of one run
        // begins the next, so the pieces share that diagonal. With n = 10 and a limit of 8 the
        // pieces are 0, 1 to 7 and then 0, 7, 8, 9.
        for (size_t s = 1; s + 1 < n;) {
            size_t e = std::min(n - 1, s + static_cast<size_t>(maxVertices) - 2);
            Polygon piece{point(part[0])};
            for (size_t k = s; k <= e; ++k) piece.push_back(point(part[k]));
            out.push_back(std::move(piece));
            s = e;
        }
    }
    return out;
}

}  // namespace eng
