#pragma once
// A rectangle collider of a given size around its offset, in the object's local space.

#include "engine/physics/Collider2D.h"

namespace eng {

template <class T>
class ClassBuilder;

class BoxCollider2D : public Collider2D {
    ENG_CLASS(BoxCollider2D)

public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);

    /// Fields and methods that data may set and call.
    static void Bind(ClassBuilder<BoxCollider2D>& b);

protected:
    void BuildShapes(const Affine2& toBody, std::vector<Shape>& out) const override;

private:
    Vec2 size_{1, 1};
};

}  // namespace eng
