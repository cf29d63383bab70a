#pragma once
// Pairs, eating and tap-all slots: TapToMoveAll carries the DragableInf under the pointer.
//   Dragable107    dropped touching a partner of the same id, both sparkle away; when none is
//                  left the level is won (with is107 a piece left lying flies home when the
//                  next one is picked);
//   DragableLv216  objects tagged "Ball" that meet merge: the stronger (larger count) grows,
//                  the other is eaten; one left wins;
//   Check()        fills of CheckPointInf slots verified at once (bound from templates).

#include <vector>

#include "engine/core/Math.h"
#include "engine/data/ActionList.h"
#include "engine/data/ClassBuilder.h"
#include "game/mechanics/PickDragController.h"

namespace game {

class CheckPointInf;

class DragableInf : public eng::Component {
    ENG_CLASS(DragableInf)
public:
    int id = 0;
    bool isSet = false, isMoving = false, isDraging = false;
    float timeMove = 0.5f;
    int startLayer = 0;
    eng::Vec2 toPoint, startPoint;
    eng::ActionList onSet, onDrag, endDrag;

    void Awake() override;
    virtual void Dragging();
    virtual void EndDrag();
    virtual void OnSet();
    void SetToPoint(eng::Vec2 v) { toPoint = v; }
    void MoveToPoint(float time) { Fly(toPoint, time); }
    void MoveToStart(float time) { Fly(startPoint, time); }
    static void Bind(eng::ClassBuilder<DragableInf>& b);

protected:
    void Fly(eng::Vec2 to, float time);
    eng::Routine Flight(eng::Vec2 to, float time);
    eng::RoutineId flight_ = 0;
};

class Dragable107 : public DragableInf {
    ENG_CLASS(Dragable107)
public:
    eng::Ref<Dragable107> otherD;
    bool isActive = true;
    eng::ActionList action;
    std::string c;  ///< sound of a pair
    float timerAction = 0.5f;

    void EndDrag() override;
    /// Finds a partner of the same id that touches it; both leave play, and the last pair wins.
    void CheckTouch();
    void ActionOnTrue(float time);
    static void Bind(eng::ClassBuilder<Dragable107>& b);
};

class DragableLv216 : public DragableInf {
    ENG_CLASS(DragableLv216)
public:
    eng::Ref<DragableLv216> otherD;
    bool isActive = true;
    eng::ActionList action;
    int count = 0;
    float timerAction = 0.5f;
    bool isEaten = false;

    void OnTriggerEnter2D(eng::Collider2D* other) override;
    void ToBig();
    void BeEaten();
    void Hide() { gameObject()->SetActive(false); }
    static void Bind(eng::ClassBuilder<DragableLv216>& b);
};

class TapToMoveAll : public PickDragOf<DragableInf> {
    ENG_CLASS(TapToMoveAll)
public:
    static inline eng::Ref<TapToMoveAll> Instance;
    bool is107 = false;
    std::vector<eng::Ref<DragableInf>> listDrags;
    std::vector<eng::Ref<CheckPointInf>> listChecks;

    void Awake() override { Instance = this; }
    void Check();
    bool CheckListDragsEmpty() const;
    /// Takes an object out of play (paired, eaten).
    void Remove(DragableInf* object);
    static void Bind(eng::ClassBuilder<TapToMoveAll>& b);

protected:
    /// A piece on its way out (paired and fading, or eaten) cannot be picked again.
    bool Refuses(DragableInf* draggable) const override;
    void Begin(DragableInf* picked) override;
    /// Keeps `d`: with is107 the piece left lying flies home when the next one is picked.
    void Release() override;
};

}  // namespace game
