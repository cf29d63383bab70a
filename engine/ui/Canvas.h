#pragma once
// The root of a UI: a screen-space overlay drawn after every camera, in the canvases' sorting
// order. Its rectangle is the whole game area in canvas units, scaled from a reference
// resolution (1080 x 1920): the scale follows the width, the height, or a mix of both
// (matchWidthOrHeight 0 = width, 1 = height, taken between them on a logarithmic scale, so a
// screen twice as wide and half as high keeps the scale at 0.5).
//
// Each pass walks the canvas's active subtree in hierarchy order: objects with a RectTransform
// are placed by it in the parent's rectangle, objects without one take the parent's rectangle,
// moved, turned and scaled by their transform. The input pass keeps the raycast targets; the
// render pass draws the graphics.

#include <vector>

#include "engine/render/ScreenLayer.h"
#include "engine/ui/Graphic.h"

namespace eng {
template <class T>
class ClassBuilder;
class RenderSystem;
class Camera;
}  // namespace eng

namespace eng::ui {

class UISystem;

class Canvas : public Component, public ScreenLayer {
    ENG_CLASS(Canvas)

public:
    ~Canvas() override;

    int sortingOrder = 0;
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;

    /// Screen pixels per canvas unit for a game area of that size.
    float ScaleFor(int width, int height) const;
    /// The scale and the size in canvas units of the last pass.
    float scaleFactor() const { return scale_; }
    Vec2 size() const { return size_; }

    /// Lays the subtree out for a screen of that size (no drawing); the raycast list follows.
    void Layout(int width, int height);
    /// The topmost raycast target at a screen point (y up) as of the last layout, or nullptr.
    Graphic* Raycast(Vec2 screen) const;
    /// Where a world point shows on this canvas, in canvas units from its centre (the position
    /// to give a centre-anchored UI object over it), seen by the camera (the main one when null).
    Vec2 WorldToCanvas(Vec3 world, const Camera* camera = nullptr) const;

    void DrawScreen(DrawList& list, int width, int height) override;
    int screenOrder() const override { return sortingOrder; }

    void OnEnable() override;
    void OnDisable() override;
    static void Bind(ClassBuilder<Canvas>& b);

private:
    friend class UISystem;
    struct Visitor;
    void Walk(GameObject* object, const UIFrame& parent, Visitor& visitor);
    void Pass(int width, int height, Visitor& visitor);
    void Detach();

    float scale_ = 1;
    Vec2 size_;
    std::vector<Ref<Graphic>> targets_;  // raycast targets of the last layout, in drawing order
    UISystem* ui_ = nullptr;             ///< where this canvas is listed while enabled
    RenderSystem* attached_ = nullptr;   ///< where it draws as a screen layer while enabled
};

}  // namespace eng::ui
