#pragma once
// Turning things:
//   DragToRotate  a finger circling the component's position turns `rotateTrans` by the angle it
//                 sweeps (once round is 360 degrees, whatever the radius); EndRot switches the
//                 gesture off and turns the object back to 0 degrees, ResetAngle only turns it back.
//   Rotator       a constant spin, Euler degrees a second.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/ClassBuilder.h"

namespace eng {
class Transform;
}

namespace game {

class DragToRotate : public eng::Component {
    ENG_CLASS(DragToRotate)
public:
    eng::Ref<eng::Transform> rotateTrans;  ///< unset: the component's own object
    float timeEndRot = 1;                  ///< pace of the turn back: a sixtieth of the way times this, a frame
    eng::Vec3 speed{0, 0, 1};              ///< axis of the turn back
    bool rot = true;                       ///< the gesture is on
    float angleOffset = 0;                 ///< the pointer's angle last frame
    float startAngle = 0;                  ///< the object's angle at the press

    void Awake() override;
    void Update() override;
    void EndRot();
    void ResetAngle();
    static void Bind(eng::ClassBuilder<DragToRotate>& b);

private:
    float PointerAngle() const;
    eng::Routine TurnBack();
    bool turning_ = false;  ///< a press that started the gesture is held
    eng::RoutineId turningBack_ = 0;
};

class Rotator : public eng::Component {
    ENG_CLASS(Rotator)
public:
    eng::Vec3 speed;
    void Update() override;
    static void Bind(eng::ClassBuilder<Rotator>& b);
};

}  // namespace game
