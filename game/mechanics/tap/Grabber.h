#pragma once
// A grabber that patrols and drops on a tap: MovableObj walks its waypoints (pausing `delay` at
// each, wrapping from the last to the first); a press while the level takes input stops the
// patrol and sends the TapFallController along `direct`. The first DragableObj it meets is caught
// and judged: its id wins, any other loses. Dropping below `bound` without a catch, it flies back
// and patrols again, so the level goes on.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/ActionList.h"
#include "engine/data/ClassBuilder.h"
#include "game/core/IGame.h"

namespace eng {
class Rigidbody2D;
class Transform;
}  // namespace eng

namespace game {

class DragableObj;

class MovableObj : public eng::Component {
    ENG_CLASS(MovableObj)
public:
    eng::Ref<eng::Rigidbody2D> rb;      ///< unset: the object's own
    eng::Ref<eng::Transform> waypoint;  ///< its children, in order, are the patrol points
    std::vector<eng::Vec2> points;      ///< or the points themselves
    float delay = 0.3f;                 ///< seconds at each point
    float speed = 0.7f;                 ///< world units a frame at most
    bool move = true;
    int count = 0;  ///< the point it heads for

    void Awake() override;
    void Update() override;
    void Stop() { move = false; }
    void Resume() { move = points.size() >= 2; }
    static void Bind(eng::ClassBuilder<MovableObj>& b);

private:
    void StepTo(eng::Vec2 p);
    float timer_ = 0;
};

class TapFallController : public IGame {
    ENG_CLASS(TapFallController)
public:
    int id = 0;  ///< the id of what it must catch
    eng::Ref<MovableObj> mObj;
    eng::Vec2 direct{0, -1};
    float speed = 0.1f;              ///< world units a physics step
    float bound = -4.6f;             ///< the lowest y it drops to without a catch
    eng::Ref<eng::GameObject> xObj;  ///< the mark shown on a wrong catch
    eng::ActionList onWin, onLose, onOpen, onClose;
    bool isTap = false;
    bool move = false;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(eng::Collider2D* other) override;
    void Check();
    void ShowLXObj();
    void OnLose() override;
    static void Bind(eng::ClassBuilder<TapFallController>& b);

private:
    eng::Routine Judge();
    eng::Routine FlyBack();
    eng::Ref<DragableObj> caught_;
    eng::Vec2 start_;
};

}  // namespace game
