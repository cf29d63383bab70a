#pragma once
// A trail behind a moving object: each frame (after every update) the object's position is
// recorded when it has moved at least minVertexDistance from the last point; points older than
// `time` seconds fall away. Width and colour blend from the start (at the object) to the end
// (the oldest point).

#include <deque>

#include "engine/render/Renderer.h"

namespace eng {

template <class T>
class ClassBuilder;

class TrailRenderer : public Renderer {
    ENG_CLASS(TrailRenderer)

public:
    float time = 1.0f;  ///< seconds a point lasts
    float minVertexDistance = 0.1f;
    float startWidth = 0.2f, endWidth = 0.0f;
    Color startColor = Color::White(), endColor = Color{1, 1, 1, 0};
    bool emitting = true;

    /// Forgets every point.
    void Clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }

    void LateUpdate() override;
    void Draw(DrawContext& context) const override;
    /// Fields and methods that data may set and call.
    static void Bind(ClassBuilder<TrailRenderer>& b);

protected:
    void OnRendererEnable() override { points_.clear(); }

private:
    struct Point {
        Vec2 position;
        double born;
    };
    std::deque<Point> points_;  // oldest first
    Vec2 head_;                 // where the object is now: the trail always reaches it
};

}  // namespace eng
