#pragma once
// Fill, then verify: the player drags balls (pictures, digits) into a row of slots; nothing is
// judged while a slot is empty. Once the last slot is filled by a landing, every slot is
// verified: right ones stay, wrong ones show their slot's lose reaction and fly home after
// 0.4 s. The level is won when a fill makes every slot right; a wrong fill never loses it.

#include <vector>

#include "engine/core/Math.h"
#include "engine/data/ActionList.h"
#include "engine/data/ClassBuilder.h"
#include "game/mechanics/PickDragController.h"

namespace game {

class CheckPoint131;

class DragObj131 : public eng::Component {
    ENG_CLASS(DragObj131)
public:
    int id = 0;
    int startLayer = 0;
    bool isSet = false;  ///< a slot holds it
    bool isMoving = false;
    bool isDelayActionOnSet = false;
    float timeDelayActionOnSet = 0.5f;
    eng::ActionList onSet, onDelaySet, onDrag, endDrag, onMoveStart;
    eng::Vec2 startPoint;
    eng::Ref<CheckPoint131> cp;
    bool isTrue = false;  ///< verified; cannot be picked again
    bool isNotMoveStart = false;
    eng::Vec2 to;
    bool isDelayRemove = false;
    bool isAutoMove = false;

    void Awake() override;
    void Dragging();
    void EndDrag();
    /// Flies to `to` in distance × the flow's time per unit; landing in a slot asks for a check.
    void MoveTo();
    void OnSetNew();
    /// Verdicts of a controller that locks right placements (TapToMoveLv31).
    virtual void OnTrue() {}
    virtual void OnFalse() {}
    static void Bind(eng::ClassBuilder<DragObj131>& b);

private:
    eng::Routine Flight();
    eng::RoutineId flight_ = 0;
};

class DragController131 : public PickDragOf<DragObj131> {
    ENG_CLASS(DragController131)
public:
    static inline eng::Ref<DragController131> Instance;
    bool isHotFix = false;
    std::vector<eng::Ref<CheckPoint131>> listChecks;
    std::vector<eng::Ref<DragObj131>> listDrags;

    void Awake() override { Instance = this; }
    /// Verifies the slots once every one is filled.
    virtual void Check();
    void CheckHotFix();
    static void Bind(eng::ClassBuilder<DragController131>& b);

protected:
    /// What a verdict does to the ball besides the slot's own reaction (nothing here).
    virtual void Verdict(DragObj131* ball, bool right) {}
    /// Verifies the filled slots: right ones get their verdict, wrong ones give their balls back.
    /// Returns the number of right slots.
    int Verify(bool filledOnly);
    bool Refuses(DragObj131* ball) const override { return ball->isTrue; }  // verified
    void Begin(DragObj131* ball) override { ball->Dragging(); }
    void End(DragObj131* ball) override;
    void Release() override;
    bool AddsOffsetY() const override { return true; }
};

/// The fill-then-verify row whose right placements lock: a verified ball cannot be picked again,
/// and each ball hears its verdict (onTrueAction, onFalseAction).
class DragableObjLv31 : public DragObj131 {
    ENG_CLASS(DragableObjLv31)
public:
    eng::ActionList onTrueAction, onFalseAction;
    void OnTrue() override;
    void OnFalse() override { onFalseAction.Invoke(); }
    static void Bind(eng::ClassBuilder<DragableObjLv31>& b);
};

class TapToMoveLv31 : public DragController131 {
    ENG_CLASS(TapToMoveLv31)
public:
    static inline eng::Ref<TapToMoveLv31> Instance;
    int numberCheckDrag = 1;
    void Awake() override;
    /// A partial verification: every filled slot is judged, and the level is won once the
    /// number of right slots reaches numberCheckDrag (0 or less: every slot).
    virtual void CheckMatch();
    static void Bind(eng::ClassBuilder<TapToMoveLv31>& b);

protected:
    void Verdict(DragObj131* ball, bool right) override;
};

}  // namespace game
