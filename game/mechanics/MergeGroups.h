#pragma once
// Joining pieces into one (a broken plate): TapToMoveLv25 carries the top of the merge group
// under the pointer. While nothing is carried, a piece whose trigger area holds a "Block" edge of
// another piece with its id (of a group other than the one carried last) joins that piece's
// group: the edge goes, the other group's top becomes a child of this group's top and glides to
// its origin (with isReversMove this group glides into the other), so pieces drawn around a
// shared origin snap into place. Any piece of a group, merged or not, takes new pieces for it.
// DragLv25 (the pieces' parent) wins when one group is left.

#include "engine/core/Component.h"
#include "engine/data/ActionList.h"
#include "engine/data/ClassBuilder.h"
#include "game/core/IGame.h"
#include "game/mechanics/DragToCombine.h"
#include "game/mechanics/PickDragController.h"

namespace game {

class DragObjLv25 : public eng::Component {
    ENG_CLASS(DragObjLv25)
public:
    int id = 0;
    int startLayer = 0;
    bool move = false;        ///< belongs to the group being carried
    bool isDeactive = false;  ///< merged into another piece
    int isSetLayer = -1;      ///< sorting order after merging (-1 keeps it)
    float speed = 0.05f;      ///< merge glide time in seconds
    bool isReversMove = false;

    void Awake() override;
    void OnTriggerStay2D(eng::Collider2D* other) override;
    void OnSet();
    /// Becomes a child of `t` and glides to its origin in `time` seconds, then the win is checked.
    void MoveParen(eng::Transform* t, float time);
    void Dragging();
    void EndDrag();
    static void Bind(eng::ClassBuilder<DragObjLv25>& b);

private:
    eng::Routine Glide(float time);
};

/// The parent of the pieces: counts what is left. Unless `isTurnOff`, it drags its pieces itself
/// by the nearest one (z kept) while it has two or more.
class DragLv25 : public ChildDragController {
    ENG_CLASS(DragLv25)
public:
    static inline eng::Ref<DragLv25> Instance;
    bool isTurnOff = false;
    int min = -1;  ///< index of the child picked last

    void Awake() override { Instance = this; }
    void SetDrag() { isDragging = true; }
    void ResetDrag() { EndDrag(); }
    /// Finishes when one child (one group) or none is left.
    void CheckWin();
    /// Child 0 becomes a child of `m`'s object and glides in.
    void MoveToLv25();
    void Sfx();
    static void Bind(eng::ClassBuilder<DragLv25>& b);

protected:
    bool Takes() const override { return !isTurnOff && transform()->childCount() >= 2; }
    bool KeepsZ() const override { return true; }
    void Picked(int index) override { min = index; }
};

class TapToMoveLv25 : public PickDragController {
    ENG_CLASS(TapToMoveLv25)
public:
    static inline eng::Ref<TapToMoveLv25> Instance;
    void Awake() override { Instance = this; }
    /// The top-most piece above `t` (the group it belongs to).
    static eng::Transform* Gett(eng::Transform* t);
    void ResetDrag();
    /// Sorting-order steps some templates call; the group keeps its orders.
    void SetOrderS() {}
    void ReturnOrder() {}
    static void Bind(eng::ClassBuilder<TapToMoveLv25>& b) {
        b.Base<PickDragController>()
            .Method("ResetDrag", &TapToMoveLv25::ResetDrag)
            .Method("SetOrderS", &TapToMoveLv25::SetOrderS)
            .Method("ReturnOrder", &TapToMoveLv25::ReturnOrder);
    }

protected:
    bool Pick(eng::GameObject* hit) override;
    void Release() override { endDragAction.Invoke(); }
};

}  // namespace game
