#pragma once
// The camera rig: it sizes its cameras for the screen's shape (taller phones see more height so
// that the same width stays in view), puts them back between levels, zooms in on a point and out
// again, and shakes. It also holds the camera that draws liquid, switched on for water levels.
//
// The size chosen from the aspect is kept apart from the size a zoom returns to, so Restore always
// comes back to the aspect's size however zooms overlapped. Shakes end with every camera back at
// the position it had at start.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/ClassBuilder.h"
#include "engine/render/Camera.h"
#include "game/core/Events.h"

namespace game {

class CameraShake : public eng::Component {
    ENG_CLASS(CameraShake)

public:
    static inline eng::Ref<CameraShake> Instance;

    std::vector<eng::Ref<eng::Transform>> cams;  ///< the rig's cameras (default: every camera under the rig)
    std::vector<eng::Ref<eng::Camera>> cameras;  ///< their camera components, taken at start
    eng::Ref<eng::GameObject> waterCam;          ///< the camera that renders liquid, on for water levels
    float defaultSize = 5;                       ///< the size ZoomOut returns to
    float aspectSize = 5;                        ///< the size chosen from the screen's shape; Restore returns to it
    eng::Vec3 defaultPos;                        ///< the first camera's local position at start
    float shakeTimer = -1, shakePower = 0;
    /// The short shake that answers every wrong move, with its mark.
    static constexpr float WRONG_MOVE_POWER = 0.08f, WRONG_MOVE_SECONDS = 0.25f;

    /// The orthographic size for a screen of that width over height, and its label ("9:16").
    static float SizeForAspect(float aspect, std::string* label = nullptr);

    /// Stops zooms, puts the rig at the origin and every camera at the aspect's size.
    void Restore();
    /// Moves the rig towards position (15 % of the way a frame) and shrinks the cameras to size.
    void ZoomIn(eng::Vec2 position, float size);
    /// Stops a zoom in; moves the rig back to the origin and grows the cameras to their size.
    void ZoomOut();
    /// Shakes every camera by up to power for time seconds, then settles them back.
    void Shake(float power, float time);
    bool isShaking() const { return shakeTimer >= 0; }
    /// The rig's cameras' size now (the first camera's).
    float CurrentSize() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    static void Bind(eng::ClassBuilder<CameraShake>& b);

private:
    void SetSize(float size);
    void CollectCameras();
    eng::Routine ZoomInRoutine(eng::Vec2 position, float size);
    eng::Routine ZoomOutRoutine();

    eng::RoutineId zoom_ = 0;
    bool zoomed_ = false;                   // a zoom in has moved the cameras off their size
    std::vector<eng::Vec3> restPositions_;  // each camera's local position at start
    Subscription wrongMoves_;
};

}  // namespace game
