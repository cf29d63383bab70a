#pragma once
// An orthographic camera: it sees orthographicSize world units from its centre to the top edge
// of the game area, and as much sideways as the area's aspect allows, so a taller phone sees the
// same width only if its size grows (the camera rig picks the size per aspect). Screen points are
// in pixels of the game area with the origin at the bottom left (see Input.h). Cameras draw in
// increasing depth; each draws the renderers of its own world whose object layer is in its culling
// mask. The main camera of a world is its first enabled camera tagged "MainCamera" (or, when none
// is tagged, the first enabled camera that draws to the screen). The camera's rotation is not applied: the game only
// moves and sizes its cameras.
// A camera with a target texture ("targetTexture": "target:water@270x480") draws into that render
// target instead of the screen, with the target's size and aspect; sprites show the same name.
// Cameras with a target draw before those of the screen, so the screen shows this frame's picture.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace eng {

template <class T>
class ClassBuilder;
class RenderSystem;
class World;

class Camera : public Component {
    ENG_CLASS(Camera)

public:
    /// What the camera does to the picture before it draws.
    enum class ClearFlags { SolidColor, Nothing };

    float orthographicSize = 5.0f;
    Color backgroundColor{0.494f, 0.784f, 0.973f, 1.0f};  // the sky of the default background
    ClearFlags clearFlags = ClearFlags::SolidColor;
    uint32_t cullingMask = 0xFFFFFFFFu;
    float depth = 0;  ///< cameras draw in increasing depth order
    /// A sprite over a render target ("target:..."), or nullptr for the screen.
    SpritePtr targetTexture;
    /// The render target drawn into, or nullptr.
    std::shared_ptr<Image> targetImage() const { return targetTexture ? targetTexture->image() : nullptr; }

    /// The current world's main camera, or nullptr.
    static Camera* main();
    /// That world's main camera, or nullptr. Components ask for their own world's.
    static Camera* main(const World* world);

    /// The pixels the camera draws to: its target's, or the game area's.
    void OutputSize(float& width, float& height) const;
    /// Width over height of the screen the camera draws to.
    float aspect() const;
    /// Half the width of the view in world units.
    float HalfWidth() const { return orthographicSize * aspect(); }
    /// Screen pixels per world unit.
    float PixelsPerUnit() const;
    Vec2 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToScreenPoint(Vec2 world) const;
    /// The pointer's position in the world.
    Vec2 PointerWorldPoint() const;
    /// World to drawing pixels (origin top left, y down), as the draw list wants it.
    Affine2 ViewMatrix() const;
    /// The world rectangle the camera sees.
    void ViewBounds(Vec2& min, Vec2& max) const;
    /// Whether the camera draws objects of that layer.
    bool Sees(int layer) const { return (cullingMask >> (layer & 31)) & 1u; }

    /// Fields and methods that data may set and call.
    static void Bind(ClassBuilder<Camera>& b);
    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

private:
    friend class RenderSystem;
    RenderSystem* system_ = nullptr;  ///< where this camera is listed while enabled
};

}  // namespace eng
