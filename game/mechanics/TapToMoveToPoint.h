#pragma once
// Placements: TapToMoveToPoint carries the TapObject under the pointer; a CheckOverLapObj of the
// item's id that it is released on takes it, flies it in and sets it (drawn below the items still
// loose, z 10), and each placement counts one down on the controller, which wins at zero. A placed
// item is not picked again. A FinishLineObj runs the set actions of a "Ball" item passing it,
// without counting it.

#include "engine/core/Component.h"
#include "engine/data/ActionList.h"
#include "engine/data/ClassBuilder.h"
#include "game/mechanics/PickDragController.h"

namespace game {

class TapObject : public eng::Component {
    ENG_CLASS(TapObject)
public:
    int id = 0;
    bool isSet = false;
    int startLayer = 0;  ///< sorting order when created
    eng::ActionList actionOnSet;

    void Awake() override;
    void OnDrag();
    void OnEndDrag();
    /// Placed: below the loose items, z 10, actionOnSet, one placement on the controller.
    void OnSet();
    static void Bind(eng::ClassBuilder<TapObject>& b);
};

class TapToMoveToPoint : public PickDragOf<TapObject> {
    ENG_CLASS(TapToMoveToPoint)
public:
    static inline eng::Ref<TapToMoveToPoint> Instance;
    int tapObjectCount = 0;  ///< placements still to make

    void Awake() override { Instance = this; }
    /// One placement done; the level is won when none is left (once a play).
    void UpdateState();
    /// Hides the controller's first child.
    void HideChild();
    static void Bind(eng::ClassBuilder<TapToMoveToPoint>& b);

protected:
    bool Refuses(TapObject* item) const override { return item->isSet; }  // placed already
    void Begin(TapObject* item) override;
    void End(TapObject* item) override;
};

class FinishLineObj : public eng::Component {
    ENG_CLASS(FinishLineObj)
public:
    void OnTriggerEnter2D(eng::Collider2D* other) override;
    static void Bind(eng::ClassBuilder<FinishLineObj>& b) {}
};

}  // namespace game
