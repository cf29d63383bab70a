#pragma once
// Something drawn over the world in screen pixels after every camera: the UI canvas, debug
// overlays. It adds geometry to a draw list whose view is the identity (pixels of the game area,
// origin top left, y down).

#include "engine/render/DrawList.h"

namespace eng {

class ScreenLayer {
public:
    virtual ~ScreenLayer() = default;
    /// Adds this layer's geometry for a game area of width x height pixels.
    virtual void DrawScreen(DrawList& list, int width, int height) = 0;
    /// Layers draw in increasing order.
    virtual int screenOrder() const { return 0; }
};

}  // namespace eng
