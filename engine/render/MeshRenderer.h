#pragma once
// A textured polygon mesh in the object's local space: triangles over a sprite's picture (the
// pieces of a sliced sprite, filled shapes), or plain colour without a sprite. SetPolygon makes
// the mesh from an outline: triangulated, with each point textured where that point lies on the
// sprite, so a piece cut from a sprite shows exactly its part of the picture.

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace eng {

template <class T>
class ClassBuilder;

class MeshRenderer : public Renderer {
    ENG_CLASS(MeshRenderer)

public:
    Color color = Color::White();
    SpritePtr sprite;            ///< the picture the texture coordinates refer to; nullptr: colour only
    std::vector<Vec2> vertices;  ///< local points
    std::vector<Vec2> uvs;       ///< per point, in [0, 1] of the sprite's image
    std::vector<int> triangles;  ///< index triples

    /// Replaces the mesh with a simple polygon (either winding) textured from the sprite, whose
    /// local sprite space is taken to be the object's local space.
    void SetPolygon(const std::vector<Vec2>& outline, SpritePtr picture);

    void Draw(DrawContext& context) const override;
    /// Fields and methods that data may set and call.
    static void Bind(ClassBuilder<MeshRenderer>& b);
};

}  // namespace eng
