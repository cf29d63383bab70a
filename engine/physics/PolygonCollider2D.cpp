/*
 * Stores the outlines and turns them into Box2D polygons when asked. The setters replace paths and
 * mark the shape dirty; BuildShapes maps each path through the offset and the body transform, has
 * PolygonDecomposer split it and passes the convex parts to AddPolygon. Bind offers the same
 * outlines to data under two property names.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ClassBuilder.h"
#include "engine/physics/PhysicsLimits.h"
#include "engine/physics/PolygonDecomposer.h"

namespace eng {

// A negative index is ignored. One past the end grows the list: SetPath(2, p) on a single path
// leaves path 1 empty, which yields no parts.
void PolygonCollider2D::SetPath(int index, Path path) {
    if (index < 0) return;
    if (static_cast<size_t>(index) >= paths_.size()) paths_.resize(index + 1);
    paths_[index] = std::move(path);
    MarkShapeDirty();
}

void PolygonCollider2D::SetPaths(std::vector<Path> paths) {
    paths_ = std::move(paths);
    MarkShapeDirty();
}

const PolygonCollider2D::Path& PolygonCollider2D::points() const {
    // The empty path is static because the method returns a reference, which must outlive the
    // call.
    static const Path EMPTY;
    return paths_.empty() ? EMPTY : paths_[0];
}

void PolygonCollider2D::BuildShapes(const Affine2& toBody, std::vector<Shape>& out) const {
    for (size_t i = 0; i < paths_.size(); ++i) {
        PolygonDecomposer::Polygon mapped;
        // Points are mapped before the split, so when a mirroring transform reverses the winding,
        // Decompose turns it back.
        for (Vec2 p : paths_[i]) mapped.push_back(toBody.Apply(p + offset()));
        for (auto& part : PolygonDecomposer::Decompose(mapped, b2_maxPolygonVertices)) {
            std::vector<b2Vec2> pts;
            for (Vec2 p : part) pts.push_back({p.x, p.y});
            if (!AddPolygon(pts, out) && gameObject())
                LogErrorOnce(gameObject()->Path() + ": PolygonCollider2D path " + std::to_string(i) +
                             " has a part too small for the physics engine; it is left out");
        }
    }
}

void PolygonCollider2D::Bind(ClassBuilder<PolygonCollider2D>& b) {
    // "points" is the one-path shorthand; "paths" wins when both are given (it is read later).
    b.Base<Collider2D>()
        .Property(
            "points", [](const PolygonCollider2D& c) { return c.points(); },
            [](PolygonCollider2D& c, Path p) { c.SetPoints(std::move(p)); },
            Coordinates().AtMost(physics_limits::MAX_PATH_POINTS), physics_limits::PolygonProblem)
        .Property(
            "paths", [](const PolygonCollider2D& c) { return c.paths(); },
            [](PolygonCollider2D& c, std::vector<Path> p) { c.SetPaths(std::move(p)); },
            Coordinates().AtMost(physics_limits::MAX_PATHS), physics_limits::PathsProblem);
}

}  // namespace eng
