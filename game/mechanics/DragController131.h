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
    bool isSet = false;     ///< a slot holds it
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
    static void Bind(eng::ClassBuilder<DragObj131>& b);

private:
    eng::Routine Flight();
    eng::RoutineId flight_ = 0;
};

class DragController131 : public PickDragController {
    ENG_CLASS(DragController131)
public:
    static inline eng::Ref<DragController131> Instance;
    bool isHotFix = false;
    std::vector<eng::Ref<CheckPoint131>> listChecks;
    std::vector<eng::Ref<DragObj131>> listDrags;

    void Awake() override { Instance = this; }
    /// Verifies the slots once every one is filled.
    void Check();
    void CheckHotFix();
    static void Bind(eng::ClassBuilder<DragController131>& b);

protected:
    bool Pick(eng::GameObject* hit) override;
    void Release() override;
    bool AddsOffsetY() const override { return true; }

private:
    eng::Ref<DragObj131> d_;
};

}  // namespace game
