#pragma once
// Draws the physics over the frame, in screen pixels through the main camera: collider outlines
// (green dynamic, grey asleep, blue kinematic, pale static, orange triggers), joints (cyan lines
// between the anchors), and contact points with their normals (red). The physics system puts it
// on the render system's screen layers for the frames in which debug drawing is on.

#include "engine/render/ScreenLayer.h"

namespace eng {

class PhysicsSystem;

class PhysicsDebugDraw final : public ScreenLayer {
public:
    explicit PhysicsDebugDraw(PhysicsSystem& physics) : physics_(physics) {}
    void DrawScreen(DrawList& list, int width, int height) override;
    int screenOrder() const override { return 1000; }  // over the UI

private:
    PhysicsSystem& physics_;
};

}  // namespace eng
