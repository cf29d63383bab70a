#pragma once
// The press–carry–release cycle shared by every controller that picks the object under the
// pointer (TapToMove..., DragController131, Lv17Drag, Lv37Drag ...). Each frame, while the level
// is live and the member's own gates allow:
//   press, nothing carried: the first collider on `lay` under the pointer names the object; the
//       member's pick rule (Pick) may refuse it; otherwise it is carried from here on;
//   release, carrying: the member's release steps, then the object's z goes back to `startZ`;
//   carrying: the object sits at pointer + `offSet` (+ `offsetY` for members that add it), z 0.
// Finishing runs once per play whatever calls it again before the map has decided.

#include "engine/core/Math.h"
#include "engine/data/ActionList.h"
#include "engine/data/ClassBuilder.h"
#include "engine/data/LayerMask.h"
#include "game/core/IGame.h"

namespace game {

class PickDragController : public IGame {
    ENG_CLASS(PickDragController)
public:
    eng::LayerMask lay = 0xFFFFFFFBu;  // every layer but "Ignore Raycast"
    bool isDragging = false;
    eng::Ref<eng::Transform> trans;  ///< the carried object
    float startZ = 0;
    eng::Vec2 mousePos;  ///< pointer world point at pick time
    eng::Vec2 offSet;    ///< object position minus mousePos
    float offsetY = 0;   ///< extra height of the carried object, for members that use it
    eng::ActionList onWin, startDragAction, endDragAction;

    void Update() override;
    /// The level's rule is met: the contract's finish and onWin, in the member's order, once.
    void OnFinish() override;

    static void Bind(eng::ClassBuilder<PickDragController>& b);

protected:
    enum class WinOrder { FinishThenOnWin, OnWinThenFinish, FinishOnly };
    virtual WinOrder winOrder() const { return WinOrder::FinishThenOnWin; }
    /// Gates besides a live level (the pointer over the user interface, for some members).
    virtual bool Gate() const { return true; }
    /// The member's pick rule for the object hit; true starts carrying `trans` (the hit object
    /// unless the rule chose another, e.g. the top of a merged group).
    virtual bool Pick(eng::GameObject* hit) = 0;
    /// The member's release steps (before z is restored).
    virtual void Release() {}
    virtual bool AddsOffsetY() const { return false; }
    /// Where the carried object goes for this pointer point.
    virtual eng::Vec3 CarryTo(eng::Vec2 pointer) const;
    /// Forgets the carried object (release steps that end the carry early use it too).
    void DropCarried();

    bool finishing_ = false;  ///< OnFinish ran in this play
};

}  // namespace game
