#pragma once
// Something a canvas draws: a colour, and whether the UI raycast sees it. Graphics draw in
// hierarchy order, parents before children, so a later sibling covers an earlier one; the
// topmost raycast target under the pointer takes a press.

#include <cstdint>

#include "engine/render/DrawList.h"
#include "engine/ui/UIBehaviour.h"

namespace eng {
template <class T>
class ClassBuilder;
}

namespace eng::ui {

/// What a graphic draws into.
struct UIDrawContext {
    DrawList& list;
    int order = 0;            ///< the canvas's sorting order
    uint64_t* sequence;       ///< the drawing order within the screen overlay
    float pixelsPerUnit = 1;  ///< screen pixels per canvas unit (the canvas scale)

    /// Starts a command that draws after everything before it.
    void Begin(std::shared_ptr<eng::Image> image) { list.Begin(SortKey{0, order, 0, (*sequence)++}, std::move(image)); }
};

class Graphic : public UIBehaviour {
    ENG_CLASS(Graphic)

public:
    Color color = Color::White();
    bool raycastTarget = true;

    /// The colour a button's tint multiplies in (white when none); kept apart from color, so a
    /// tween or a clip on color and a button's state do not fight.
    Color stateTint = Color::White();

    /// The colour drawn: color times the state tint, alpha times the canvas groups' alpha.
    Color DrawColor() const;
    /// Adds the graphic's geometry; frame() is this pass's frame.
    virtual void DrawUI(UIDrawContext& context) const = 0;
    /// Whether a screen point hits it (its rectangle by default).
    virtual bool Raycast(Vec2 screen) const { return frame().Contains(screen); }

    static void Bind(ClassBuilder<Graphic>& b);
};

/// Adds a quad given by local corners (lower left, lower right, upper right, upper left) and
/// their texture coordinates, mapped through the frame to the screen.
void AddLocalQuad(UIDrawContext& ctx, const Affine2& toScreen, const Vec2 (&corners)[4], const Vec2 (&uv)[4],
                  const Color& color);

}  // namespace eng::ui
