/*
 * Builds a capsule's Box2D parts in the body's frame: two circles and a box between them, or a
 * single circle when it is no longer than it is wide. The setters only store values and mark the
 * shape dirty; BuildShapes reads them at the next rebuild.
 */
#include "engine/physics/CapsuleCollider2D.h"

#include <algorithm>
#include <cmath>
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ClassBuilder.h"
#include "engine/data/Enums.h"

namespace eng {

void CapsuleCollider2D::SetSize(Vec2 size) {
    size_ = size;
    MarkShapeDirty();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
    direction_ = direction;
    MarkShapeDirty();
}

void CapsuleCollider2D::BuildShapes(const Affine2& toBody, std::vector<Shape>& out) const {
    // Work in the scaled frame: the ends must stay round whatever the object's scale.
    float sx = std::hypot(toBody.a, toBody.b), sy = std::hypot(toBody.c, toBody.d);
    // Both scales are divisors below, so an object flattened to nothing gets no shapes.
    if (sx < 1e-6f || sy < 1e-6f) return;
    bool vertical = direction_ == CapsuleDirection2D::Vertical;
    // A vertical 0.5 by 1 capsule scaled by 2 and 3 is 1 across and 3 along, giving r = 0.5 and
    // half = 1. Absolute values let a negative size build like its positive one.
    float across = std::fabs(vertical ? size_.x * sx : size_.y * sy);
    float along = std::fabs(vertical ? size_.y * sy : size_.x * sx);
    float r = across * 0.5f;
    if (r < b2_linearSlop) {
        if (gameObject())
            LogErrorOnce(gameObject()->Path() + ": CapsuleCollider2D is too thin for the physics engine (a width of " +
                         std::to_string(across) + " after scaling); it is left out");
        return;
    }
    float half = std::max(0.0f, along * 0.5f - r);
    // Back to local units for the points, which toBody then maps.
    Vec2 axis = vertical ? Vec2{0, half / sy} : Vec2{half / sx, 0};
    // Dividing by the scale cancels the one toBody applies, so the box's sides end up exactly r
    // from the axis.
    Vec2 side = vertical ? Vec2{r / sx, 0} : Vec2{0, r / sy};
    Vec2 o = offset();
    for (Vec2 end : {o + axis, o - axis}) {
        Vec2 c = toBody.Apply(end);
        b2CircleShape circle;
        circle.m_p = {c.x, c.y};
        // The radius is already in scaled units and must not go through toBody.
        circle.m_radius = r;
        out.emplace_back(circle);
        // With no straight part both ends coincide, so one circle is enough and the box would have
        // no length.
        if (half <= 0) return;
    }
    std::vector<b2Vec2> box;
    // The corners go round the outline in order, not crosswise.
    for (Vec2 p : {o - axis - side, o - axis + side, o + axis + side, o + axis - side}) {
        Vec2 q = toBody.Apply(p);
        box.push_back({q.x, q.y});
    }
    AddPolygon(box, out);
}

void CapsuleCollider2D::Bind(ClassBuilder<CapsuleCollider2D>& b) {
    Enums::Register<CapsuleDirection2D>("CapsuleDirection2D", {{"Vertical", CapsuleDirection2D::Vertical},
                                                               {"Horizontal", CapsuleDirection2D::Horizontal}});
    b.Base<Collider2D>()
        .Property("size", &CapsuleCollider2D::size, &CapsuleCollider2D::SetSize, Extent(),
                  [](const Vec2& size) {
                      // An empty string accepts the size; SetSize itself checks nothing.
                      return size.x > 0 && size.y > 0 ? std::string()
                                                      : std::string("a capsule needs a width and a height above 0");
                  })
        .Property("direction", &CapsuleCollider2D::direction, &CapsuleCollider2D::SetDirection);
}

}  // namespace eng
