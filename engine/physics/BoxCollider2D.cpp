/*
 * Turns a size and an offset into one four-cornered polygon in the body's frame, built on demand
 * after a change marks the shape.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/data/ClassBuilder.h"
namespace eng {

void BoxCollider2D::SetSize(Vec2 size) {
    size_ = size;
    MarkShapeDirty();
}

void BoxCollider2D::BuildShapes(const Affine2& toBody, std::vector<Shape>& out) const {
    Vec2 h = size_ * 0.5f, o = offset();
    std::vector<b2Vec2> corners;
    // Counter-clockwise from the lower left: size (2, 1) gives (-1, -0.5), (1, -0.5), (1, 0.5),
    // (-1, 0.5).
    for (Vec2 c : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}}) {
        Vec2 p = toBody.Apply(o + c);
        corners.push_back({p.x, p.y});
    }
    AddPolygon(corners, out);
}

void BoxCollider2D::Bind(ClassBuilder<BoxCollider2D>& b) {
    b.Base<Collider2D>().Property("size", &BoxCollider2D::size, &BoxCollider2D::SetSize, Extent());
}

}  // namespace eng
