#pragma once
// What the advertising simulator puts on screen: a full-screen advertisement, marked as one, with
// its countdown and close button, and banners along the bottom edge. It takes the input while a
// full-screen advertisement is up: a tap on the close button (or the back key) closes it, a tap
// on the advertisement counts as a click, and the game sees none of it.

#include "engine/core/Math.h"
#include "engine/render/ScreenLayer.h"

namespace eng {

class SimulatedAdNetwork;

class AdOverlay : public ScreenLayer {
public:
    explicit AdOverlay(SimulatedAdNetwork& network) : network_(network) {}

    /// Acts on this frame's input and withholds it from the game while a full-screen
    /// advertisement is up; true when it did.
    bool HandleInput();
    void DrawScreen(DrawList& list, int width, int height) override;
    int screenOrder() const override { return 1 << 30; }  // over everything, the UI included

    struct Box {
        float x = 0, y = 0, w = 0, h = 0;  ///< screen pixels, origin top left, y down
        bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    };
    /// The close button and the advertisement's own area on a screen of width x height.
    static Box CloseButton(float width, float height);
    static Box Body(float width, float height);

private:
    SimulatedAdNetwork& network_;
};

}  // namespace eng
