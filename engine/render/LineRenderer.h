#pragma once
// A line through points: width and colour blend from the start to the end along the line's
// length, joints are mitred (or rounded with corner vertices), ends are flat (or rounded with
// cap vertices), and a loop closes it. Points are in world space, or in the object's local space
// when useWorldSpace is off.

#include <vector>

#include "engine/render/Renderer.h"

namespace eng {

template <class T>
class ClassBuilder;

class LineRenderer : public Renderer {
    ENG_CLASS(LineRenderer)

public:
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor = Color::White(), endColor = Color::White();
    int numCornerVertices = 0;  ///< > 0: round joints with this many segments per corner
    int numCapVertices = 0;     ///< > 0: round ends

    int positionCount() const { return static_cast<int>(positions_.size()); }
    /// Resizes the point list (new points at the origin).
    void SetPositionCount(int count);
    void SetPosition(int index, Vec3 position);
    Vec3 GetPosition(int index) const;
    void SetPositions(std::vector<Vec3> positions) { positions_ = std::move(positions); }
    const std::vector<Vec3>& positions() const { return positions_; }

    void Draw(DrawContext& context) const override;
    /// Fields and methods that data may set and call.
    static void Bind(ClassBuilder<LineRenderer>& b);

private:
    std::vector<Vec3> positions_;
};

}  // namespace eng
