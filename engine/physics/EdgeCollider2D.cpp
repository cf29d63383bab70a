/*
 * Turns a list of points into two-sided Box2D edges in the body's space, one for each pair of
 * neighbouring points. Changing the points only marks the shape dirty.
 */
#include "engine/physics/EdgeCollider2D.h"

#include "engine/data/ClassBuilder.h"
#include "engine/physics/PhysicsLimits.h"
namespace eng {

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    MarkShapeDirty();
}

void EdgeCollider2D::BuildShapes(const Affine2& toBody, std::vector<Shape>& out) const {
    // Written as i + 1 < size() because size() - 1 would wrap round on an empty list.
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        Vec2 a = toBody.Apply(points_[i] + offset()), b = toBody.Apply(points_[i + 1] + offset());
        // Neighbours closer than b2_linearSlop give no edge, so out may gain fewer shapes than
        // edgeCount().
        if ((b - a).SqrLength() < b2_linearSlop * b2_linearSlop) continue;
        b2EdgeShape edge;
        edge.SetTwoSided({a.x, a.y}, {b.x, b.y});
        out.emplace_back(edge);
    }
}

void EdgeCollider2D::Bind(ClassBuilder<EdgeCollider2D>& b) {
    b.Base<Collider2D>().Property(
        "points", [](const EdgeCollider2D& c) { return c.points(); },
        [](EdgeCollider2D& c, std::vector<Vec2> p) { c.SetPoints(std::move(p)); },
        Coordinates().AtMost(physics_limits::MAX_EDGE_POINTS));
}

}  // namespace eng
