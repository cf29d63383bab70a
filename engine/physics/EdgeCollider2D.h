#pragma once
// A chain of line segments through its points, solid from both sides and without area (it
// never contains a point). Useful for grounds and walls.

#include <vector>

#include "engine/physics/Collider2D.h"

namespace eng {

template <class T>
class ClassBuilder;

class EdgeCollider2D : public Collider2D {
    ENG_CLASS(EdgeCollider2D)

public:
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);
    int edgeCount() const { return points_.size() < 2 ? 0 : static_cast<int>(points_.size()) - 1; }

    /// Fields and methods that data may set and call.
    static void Bind(ClassBuilder<EdgeCollider2D>& b);

protected:
    void BuildShapes(const Affine2& toBody, std::vector<Shape>& out) const override;

private:
    std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace eng
