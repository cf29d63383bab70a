#pragma once
// A capsule: a rectangle with round ends, standing (vertical) or lying (horizontal) in the
// object's local space. Its width is the diameter of the ends; a capsule shorter than it is wide
// is a circle. Built as two circles and the box between them.

#include "engine/physics/Collider2D.h"

namespace eng {

template <class T>
class ClassBuilder;

enum class CapsuleDirection2D { Vertical, Horizontal };

class CapsuleCollider2D : public Collider2D {
    ENG_CLASS(CapsuleCollider2D)

public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);
    CapsuleDirection2D direction() const { return direction_; }
    void SetDirection(CapsuleDirection2D direction);

    /// Fields and methods that data may set and call.
    static void Bind(ClassBuilder<CapsuleCollider2D>& b);

protected:
    void BuildShapes(const Affine2& toBody, std::vector<Shape>& out) const override;

private:
    Vec2 size_{0.5f, 1};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace eng
