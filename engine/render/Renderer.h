#pragma once
// The base of everything drawn in the world: a sorting layer by name and a sorting order. An
// enabled renderer is listed with its world's render system, which walks that list each frame. A renderer draws itself into
// a camera's draw list; it must not change state there (the same frame can be drawn by several
// cameras), so anything that moves with time (trails, particles) advances in its own update.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"

namespace eng {

template <class T>
class ClassBuilder;

class Camera;
class RenderSystem;

/// A mask for one camera's frame: its picture (a quad in world units whose image's alpha is the
/// mask) and the sort range it acts on.
struct MaskShape {
    std::shared_ptr<Image> image;
    DrawVertex corners[4];  ///< AddQuad order
    bool customRange = false;
    SortKey back, front;  ///< with customRange: acts on renderers from back (exclusive) to front (inclusive)
};

/// What a renderer needs to draw for one camera.
struct DrawContext {
    DrawList& list;
    const Camera& camera;
    Vec2 viewMin, viewMax;                ///< the world rectangle in view (for culling)
    float pixelsPerUnit = 100;            ///< screen pixels per world unit
    const std::vector<MaskShape>& masks;  ///< the sprite masks seen by this camera
};

class Renderer : public Component {
    ENG_CLASS(Renderer)

public:
    Renderer();
    ~Renderer() override;

    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    /// The key this renderer draws with (layer place, order, depth, creation number).
    SortKey sortKey() const;
    /// A number that grows with every renderer made: the last part of the drawing order.
    uint64_t creationIndex() const { return creationIndex_; }
    /// Adds this renderer's geometry to the camera's list.
    virtual void Draw(DrawContext& context) const = 0;

    /// Fields and methods that data may set and call.
    static void Bind(ClassBuilder<Renderer>& b);
    void OnEnable() final;
    void OnDisable() final;

protected:
    /// Called from OnEnable / OnDisable for renderers that keep extra state.
    virtual void OnRendererEnable() {}
    virtual void OnRendererDisable() {}

private:
    friend class RenderSystem;
    RenderSystem* system_ = nullptr;  ///< where this renderer is listed while enabled
    uint64_t creationIndex_;
};

}  // namespace eng
