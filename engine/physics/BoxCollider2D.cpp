#include "engine/physics/BoxCollider2D.h"

namespace eng {

void BoxCollider2D::SetSize(Vec2 size) {
    size_ = size;
    MarkShapeDirty();
}

void BoxCollider2D::BuildShapes(const Affine2& toBody, std::vector<Shape>& out) const {
    Vec2 h = size_ * 0.5f, o = offset();
    std::vector<b2Vec2> corners;
    for (Vec2 c : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}}) {
        Vec2 p = toBody.Apply(o + c);
        corners.push_back({p.x, p.y});
    }
    AddPolygon(corners, out);
}

}  // namespace eng
