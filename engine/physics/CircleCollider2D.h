#pragma once
// A circle collider around its offset. Under a non-uniform scale the circle takes the larger of
// the two scales, as the engine the game was designed on does.

#include "engine/physics/Collider2D.h"

namespace eng {

template <class T>
class ClassBuilder;

class CircleCollider2D : public Collider2D {
    ENG_CLASS(CircleCollider2D)

public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

    /// Fields and methods that data may set and call.
    static void Bind(ClassBuilder<CircleCollider2D>& b);

protected:
    void BuildShapes(const Affine2& toBody, std::vector<Shape>& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace eng
