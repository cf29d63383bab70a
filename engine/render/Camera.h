#pragma once
// An orthographic camera: it sees orthographicSize world units from its centre to the top edge
// of the screen, and as much sideways as the screen's aspect allows. Screen points are in pixels
// with the origin at the bottom left (see Input.h). The main camera is the first enabled camera
// tagged "MainCamera" (or the first enabled camera when none is tagged).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Camera : public Component {
public:
    float orthographicSize = 5.0f;
    Color backgroundColor{0.494f, 0.784f, 0.973f, 1.0f};  // the sky of the default background
    uint32_t cullingMask = 0xFFFFFFFFu;
    float depth = 0;  ///< cameras draw in increasing depth order

    /// The main camera, or nullptr.
    static Camera* main();
    /// Every enabled camera, in increasing depth (then enabling) order.
    static std::vector<Camera*> allCameras();

    /// Width over height of the screen the camera draws to.
    float aspect() const;
    /// Half the width of the view in world units.
    float HalfWidth() const { return orthographicSize * aspect(); }
    Vec2 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToScreenPoint(Vec2 world) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    static std::vector<Camera*>& enabledCameras();
};

}  // namespace eng
