/*
 * Builds one circle whose centre goes through the full transform but whose radius is scaled by a
 * single factor.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>
#include "engine/data/ClassBuilder.h"

namespace eng {

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    MarkShapeDirty();
}

void CircleCollider2D::BuildShapes(const Affine2& toBody, std::vector<Shape>& out) const {
    // Scales of 2 and 3 with radius 0.5 give r = 1.5.
    float scale = std::max(std::hypot(toBody.a, toBody.b), std::hypot(toBody.c, toBody.d));
    float r = std::fabs(radius_) * scale;
    // A radius of zero or below the slop leaves the collider without a shape.
    if (r < b2_linearSlop) return;
    Vec2 c = toBody.Apply(offset());
    b2CircleShape circle;
    circle.m_p = {c.x, c.y};
    circle.m_radius = r;
    out.emplace_back(circle);
}

void CircleCollider2D::Bind(ClassBuilder<CircleCollider2D>& b) {
    b.Base<Collider2D>().Property("radius", &CircleCollider2D::radius, &CircleCollider2D::SetRadius, Extent());
}

}  // namespace eng
