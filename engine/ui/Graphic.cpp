/*
 * Computes the tinted, group-faded colour of a graphic and maps local quads to the screen for the
 * draw list.
 */
#include "engine/ui/Graphic.h"

#include "engine/data/ClassBuilder.h"

namespace eng::ui {

Color Graphic::DrawColor() const {
    return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b, color.a * stateTint.a * frame().alpha};
}

// The caller must have started a command with ctx.Begin; this only adds vertices to it.
void AddLocalQuad(UIDrawContext& ctx, const Affine2& toScreen, const Vec2 (&corners)[4], const Vec2 (&uv)[4],
                  const Color& color) {
    DrawVertex q[4];
    for (int i = 0; i < 4; ++i) q[i] = {toScreen.Apply(corners[i]), color, uv[i]};
    ctx.list.AddQuad(q);
}

void Graphic::Bind(ClassBuilder<Graphic>& b) {
    b.Base<UIBehaviour>().Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace eng::ui
