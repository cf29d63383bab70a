/*
 * Keeps a triangle mesh and writes it to the draw list in world space. SetPolygon fills the
 * points, texture coordinates and triangles together from one outline, but data can also set each
 * list by itself through Bind, so Draw does not rely on them fitting each other.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/data/ClassBuilder.h"
#include "engine/data/Enums.h"
#include "engine/render/RenderFields.h"

#include "engine/core/GameObject.h"
#include "engine/render/Polygons.h"

namespace eng {

void MeshRenderer::SetPolygon(const std::vector<Vec2>& outline, SpritePtr picture) {
    sprite = std::move(picture);
    vertices = outline;
    uvs.clear();
    // Reads sprite, since picture has been moved from. Without a sprite there is still one entry
    // per point, which keeps uvs parallel to vertices.
    for (Vec2 p : outline) uvs.push_back(sprite ? sprite->UvOf(p) : Vec2{});
    triangles = polygons::Triangulate(outline);
}

void MeshRenderer::Draw(DrawContext& ctx) const {
    if (triangles.empty() || color.a <= 0) return;
    Affine2 m = transform()->LocalToWorld();
    ctx.list.Begin(sortKey(), sprite ? sprite->image() : nullptr);
    for (size_t i = 0; i < vertices.size(); ++i)
        ctx.list.AddVertex({m.Apply(vertices[i]), color, i < uvs.size() ? uvs[i] : Vec2{}});
    int n = static_cast<int>(vertices.size());
    // Only whole triples are read: 7 indices give two triangles.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        // A triangle that names a missing vertex is dropped and the others still draw: with 4
        // vertices, (0, 2, 4) is skipped.
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        ctx.list.AddTriangle(a, b, c);
    }
}

void MeshRenderer::Bind(ClassBuilder<MeshRenderer>& b) {
    b.Base<Renderer>()
        .Field("color", &MeshRenderer::color)
        .Property(
            "sprite", [](const MeshRenderer& m) { return SpriteAsset(m.sprite); },
            [](MeshRenderer& m, AssetRef<Sprite> a) { m.sprite = FromAsset(a); })
        .Field("vertices", &MeshRenderer::vertices, Coordinates().AtMost(65536))
        .Field("uvs", &MeshRenderer::uvs, Range(-1e6, 1e6).AtMost(65536))
        .Field("triangles", &MeshRenderer::triangles, Range(0, 65535).AtMost(3 * 65536));
}

}  // namespace eng
