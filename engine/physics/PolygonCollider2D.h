#pragma once
// A collider made of one or more closed outlines in the object's local space. Each path may be
// concave; it is split into convex parts of at most eight vertices (Box2D's limit). Paths are
// separate solids: a path inside another does not cut a hole.

#include <vector>

#include "engine/physics/Collider2D.h"

namespace eng {

template <class T>
class ClassBuilder;

class PolygonCollider2D : public Collider2D {
    ENG_CLASS(PolygonCollider2D)

public:
    using Path = std::vector<Vec2>;

    int pathCount() const { return static_cast<int>(paths_.size()); }
    const std::vector<Path>& paths() const { return paths_; }
    const Path& GetPath(int index) const { return paths_.at(index); }
    void SetPath(int index, Path path);
    void SetPaths(std::vector<Path> paths);
    /// The first path, which most colliders have alone.
    const Path& points() const;
    void SetPoints(Path points) { SetPaths({std::move(points)}); }

    /// Fields and methods that data may set and call.
    static void Bind(ClassBuilder<PolygonCollider2D>& b);

protected:
    void BuildShapes(const Affine2& toBody, std::vector<Shape>& out) const override;

private:
    // A pentagon of unit size until something sets the outline.
    std::vector<Path> paths_{{{0, 0.5f}, {-0.48f, 0.15f}, {-0.29f, -0.4f}, {0.29f, -0.4f}, {0.48f, 0.15f}}};
};

}  // namespace eng
