#pragma once
// The press–carry–release cycle shared by every controller that picks the object under the
// pointer (TapToMove..., DragController131, Lv17Drag, Lv37Drag ...). Each frame, while the level
// is live:
//   press, nothing carried: the first collider on `lay` under the pointer names the object; the
//       member's pick rule (Pick) may refuse it; otherwise it is carried from here on. A press
//       over the user interface, or one in the frame the controller was made (the tap on the
//       button that set the level up), picks nothing;
//   release, carrying: the object takes the pointer's last point, the member's release steps
//       run, then its z goes back to `startZ`;
//   carrying: the object sits at pointer + `offSet` (+ `offsetY` for members that add it), z 0.
// A carry goes on over the user interface and ends wherever the finger is lifted.
// Finishing runs once per play whatever calls it again before the map has decided.
//
// Members whose objects carry a draggable component of their own derive from PickDragOf<D>: a
// hit object without a D is skipped, and `d` is the carried one's D until its release steps ran.

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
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
    /// The member's pick rule for the object hit; true starts carrying `trans` (the hit object
    /// unless the rule chose another, e.g. the top of a merged group).
    virtual bool Pick(eng::GameObject* hit) = 0;
    /// A fresh press over nothing the controller picks.
    virtual void PressedNothing() {}
    /// The member's release steps (before z is restored).
    virtual void Release() {}
    virtual bool AddsOffsetY() const { return false; }
    /// Where the carried object goes for this pointer point.
    virtual eng::Vec3 CarryTo(eng::Vec2 pointer) const;
    /// Forgets the carried object (release steps that end the carry early use it too).
    void DropCarried();

private:
    /// A press the cycle may take: not over the user interface, not begun before the level was made.
    bool FreshPress() const;
    int64_t madeFrame_ = eng::Time::frameCount();
};

template <class D>
class PickDragOf : public PickDragController {
public:
    eng::Ref<D> d;  ///< the carried object's draggable

protected:
    /// The member's refusal test (broken, verified, placed ...).
    virtual bool Refuses(D* draggable) const { return false; }
    /// The member's start call and actions at pick time (`d` is still the one carried before).
    virtual void Begin(D* draggable) {}
    /// The member's release steps for the carried draggable.
    virtual void End(D* draggable) {}

    bool Pick(eng::GameObject* hit) override {
        D* draggable = hit->GetComponent<D>();
        if (!draggable || Refuses(draggable)) return false;  // not one of ours, or not now
        Begin(draggable);
        d = draggable;
        return true;
    }
    /// The release steps, then `d` is forgotten.
    void Release() override {
        if (D* draggable = d.Get()) End(draggable);
        d = nullptr;
    }
};

}  // namespace game
