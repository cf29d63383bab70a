#pragma once
// One frame's drawing for one camera (or for the screen overlay): triangles in screen pixels
// (y down) grouped into commands, each with a sort key and an image. Renderers add geometry in
// world units; the list maps it through the camera's view as it goes. Sort puts the commands in
// the one deterministic drawing order: sorting layer, sorting order, depth (farther first), then
// creation order of the renderer. A command may be clipped by the alpha of mask pictures, given
// as quads of their own (see SetMask).

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace eng {

struct AtlasPlacement;

/// A colour channel in 0..1 as the 0..255 byte SDL takes, rounded to nearest.
inline Uint8 ChannelByte(float v) {
    return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f);
}

struct SortKey {
    int layer = 0;          ///< place in SortingLayers
    int order = 0;          ///< sorting order within the layer
    float depth = 0;        ///< world z: larger is farther and drawn first
    uint64_t creation = 0;  ///< the renderer's creation number
    /// Whether a draws before b.
    static bool Before(const SortKey& a, const SortKey& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.creation < b.creation;
    }
};

/// A vertex as renderers give it: a world (or screen) point, a colour and a texture coordinate.
struct DrawVertex {
    Vec2 position;
    Color color;
    Vec2 uv;
};

/// Whether, and how, sprite masks clip a command.
enum class MaskMode : uint8_t {
    None,
    Inside,   ///< shown only where a mask picture is opaque
    Outside,  ///< shown only where no mask picture is
};

/// A mask picture on screen: its image (only the alpha counts) on a quad.
struct MaskQuad {
    std::shared_ptr<Image> image;
    SDL_Vertex corners[4];  ///< in AddQuad order, screen pixels
};

struct DrawCommand {
    SortKey key;
    std::shared_ptr<Image> image;  ///< nullptr: untextured, colour only
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    uint32_t firstVertex = 0, vertexCount = 0;
    uint32_t firstIndex = 0, indexCount = 0;  ///< indices count from the command's first vertex
    bool onlyQuads = true;                    ///< made by AddQuad alone: 4 vertices and 6 indices per quad
    MaskMode mask = MaskMode::None;
    uint32_t firstMask = 0, maskCount = 0;  ///< the command's quads in maskQuads()
};

class DrawList {
public:
    void Clear();
    /// The matrix from the units renderers use to screen pixels (identity for screen drawing).
    void SetView(const Affine2& view) { view_ = view; }
    const Affine2& view() const { return view_; }

    /// Starts a command; the geometry added next belongs to it.
    void Begin(const SortKey& key, std::shared_ptr<Image> image, SDL_BlendMode blend = SDL_BLENDMODE_BLEND);
    /// Adds a vertex to the current command and returns its index within it.
    int AddVertex(const DrawVertex& v);
    void AddTriangle(int a, int b, int c);
    /// A quad from corners in order (bottom left, bottom right, top right, top left).
    void AddQuad(const DrawVertex (&corners)[4]);
    /// A convex polygon as a fan.
    void AddConvex(const std::vector<DrawVertex>& polygon);

    /// Clips the current command by masks: with Inside it shows only where one of the mask
    /// quads added next is opaque, with Outside only where none is.
    void SetMask(MaskMode mode);
    /// A mask picture for the current command, corners in the list's units (AddQuad order).
    void AddMaskQuad(std::shared_ptr<Image> image, const DrawVertex (&corners)[4]);

    /// Puts commands in drawing order (stable).
    void Sort();
    /// Appends what the list draws, as bytes: equal bytes draw equal pictures (images count by
    /// identity and revision, so a picture whose pixels changed draws anew).
    void AppendSignature(std::string& out) const;

    const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    const std::vector<DrawCommand>& commands() const { return commands_; }
    const std::vector<MaskQuad>& maskQuads() const { return maskQuads_; }
    /// The order commands draw in after Sort.
    const std::vector<uint32_t>& order() const { return order_; }
    /// The command at place n of the drawing order (the order of adding before Sort).
    const DrawCommand& InOrder(size_t n) const { return commands_[order_.size() == commands_.size() ? order_[n] : n]; }
    /// The end of the batch that starts at place n of the drawing order: the neighbouring
    /// commands with the same image (or none) and blend, which draw as one. Images on one shared
    /// page count as that page (see Atlas.h); a masked command is a batch of its own.
    size_t BatchEnd(size_t n) const;
    /// What a batch of the command draws from: the shared page its image lies on, or the image.
    const Image* BatchImage(const DrawCommand& c) const;
    /// The geometry of places [begin, end) of the drawing order as one list of vertices and
    /// indices into them, the texture coordinates of pictures on a page mapped onto it.
    void MergeBatch(size_t begin, size_t end, std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) const;

private:
    /// Where the command's image lies on a page, when all its coordinates stay in that place.
    const AtlasPlacement* PlacementOf(const DrawCommand& c) const;

    Affine2 view_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<DrawCommand> commands_;
    std::vector<uint32_t> order_;
    std::vector<MaskQuad> maskQuads_;
    bool inQuad_ = false;
};

}  // namespace eng
