#pragma once
// Drag and drop by nearest candidate: a press anywhere on the playfield (not over the user
// interface, not over a settled object on `lay`) picks the candidate nearest to the pointer and
// carries it; on release a drop spot (PointCheck...) may claim it within 0.1 s, otherwise it
// flies home in 0.4 s, showing its wrong-drop mark if a spot with another id touched it.
// `numberObjDrags` placements finish the level.

#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Math.h"
#include "engine/data/ActionList.h"
#include "engine/data/ClassBuilder.h"
#include "engine/data/LayerMask.h"
#include "game/core/IGame.h"

namespace eng {
class Animator;
}

namespace game {

class PointCheckCorrect;

class DragController : public IGame {
    ENG_CLASS(DragController)
public:
    static inline eng::Ref<DragController> Instance;

    bool isDragging = false;
    eng::Ref<eng::Transform> dragTrans;
    std::vector<eng::Ref<eng::Transform>> dragObjs;
    int numberObjDrags = 1;
    bool isLevelLayerMask = false;
    eng::Vec2 dir{1, 1};
    eng::ActionList onWin;
    eng::Vec2 offSet;
    std::vector<eng::Ref<PointCheckCorrect>> listCheckCorrectPoints;
    bool isActive = true;
    eng::LayerMask lay = 1u << 13;  // "IsSet"

    void Awake() override { Instance = this; }
    void Update() override;

    /// One more placement; the last one finishes the level.
    void UpdateState();
    /// The object is placed: it stops being carried and is no longer a candidate.
    void ResetDrag(eng::Transform* t);
    void EndDrag();
    void SetActive(bool active) { isActive = active; }
    void CheckMultiPoints();
    void OnFinish() override;
    void Finish();

    static void Bind(eng::ClassBuilder<DragController>& b);

private:
    eng::Transform* Nearest(eng::Vec2 point) const;
    /// Places the carried object for the pointer's point (per axis by `dir`).
    void Carry(eng::Transform* t) const;
    /// Once the frame of the drop is drawn, the dropped object sinks by 0.001 in z, behind the
    /// objects of its sorting order it was dropped onto.
    static eng::Routine NudgeAfterDrop(eng::Ref<eng::Transform> dropped);
};

class DragableObj : public eng::Component {
    ENG_CLASS(DragableObj)
public:
    int id = 0;
    int startLayer = 0;
    bool isSetLayer = false;
    eng::ActionList onSet;
    bool isSetLayerMask = false;
    eng::Vec3 startPoint;
    bool isSetted = false;
    bool notAutoMove = false;
    bool autoMove = false;
    eng::Color toCl;
    eng::Ref<eng::GameObject> falseObject;
    bool isFalse = false;

    void Awake() override;
    void Dragging();
    /// Released: a spot may claim it within 0.1 s, otherwise it flies home.
    void EndDrag2();
    void OnSet();
    void EndDrag();
    void OnFalse();
    void MoveParen(eng::Transform* t, float speed);
    void FadeColor(float time);
    /// Switches the animator off and puts its object back to scale 1.
    void TurnOffAnim(eng::Animator* a);
    /// Released and not settled yet: in the moment a spot may claim it, or on its way home.
    bool releasing() const { return settle_ != 0; }

    static void Bind(eng::ClassBuilder<DragableObj>& b);

private:
    eng::Routine SettleOrReturn();
    eng::Routine GlideToParent(float speed);
    eng::RoutineId settle_ = 0;
    eng::TweenId homeTween_ = 0;
};

}  // namespace game
