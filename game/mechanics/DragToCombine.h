#pragma once
// Putting a picture together: DragToCombineController's children are the pieces, dragged by the
// nearest one (ChildDragController, shared with DragLv25). A PointCheckCombine takes a resting piece of its id (listCom grows);
// the picture is whole, and the level won, when piecesCount is the number of combined pieces
// plus one (the fixed base).

#include <vector>

#include "engine/core/Math.h"
#include "engine/data/ActionList.h"
#include "engine/data/ClassBuilder.h"
#include "game/core/IGame.h"

namespace game {

class MoveToCenter;
class PointCheckCombine;

/// Drags the controller's own children by the nearest one: a press (not over the user interface)
/// picks the active child nearest to the pointer, which follows the finger keeping its offset and
/// stays where it is let go.
class ChildDragController : public IGame {
    ENG_CLASS(ChildDragController)
public:
    bool isDragging = false;
    eng::Ref<eng::Transform> dragTrans;
    int numberObjDrags = 1;
    eng::ActionList onWin;
    eng::Vec2 offSet;
    eng::Ref<MoveToCenter> m;

    void Update() override;
    /// Forgets the carried piece.
    void EndDrag();
    /// onWin, then the contract's finish; once a play.
    void OnFinish() override { FinishOnce(onWin); }
    static void Bind(eng::ClassBuilder<ChildDragController>& b);

protected:
    /// Whether presses are taken now (besides a live level).
    virtual bool Takes() const;
    /// The carried piece keeps its z (otherwise it is carried at z 0).
    virtual bool KeepsZ() const { return false; }
    /// The child of this index was picked.
    virtual void Picked(int index) {}
    /// Child 0 becomes a child of `to` and `m` glides it to `to`'s origin.
    void BringIn(eng::Transform* to);

private:
    void Carry() const;
};

class DragToCombineController : public ChildDragController {
    ENG_CLASS(DragToCombineController)
public:
    static inline eng::Ref<DragToCombineController> Instance;

    std::vector<int> listCom;  ///< ids of the pieces combined so far
    int piecesCount = 7;
    std::vector<eng::Ref<eng::Transform>> dragObjs;            ///< kept for the templates; unused
    std::vector<eng::Ref<PointCheckCombine>> listPointChecks;  ///< kept for the templates; unused

    void Awake() override { Instance = this; }
    /// One more placement; the last one finishes the level.
    void UpdateState();
    void ResetDrag(eng::Transform*) { EndDrag(); }
    /// Finishes when every piece but the base is combined.
    void CheckWin();
    /// Child 0 moves out to the controller's parent and glides in through `m`.
    void MoveToLv25();
    static void Bind(eng::ClassBuilder<DragToCombineController>& b);
};

}  // namespace game
