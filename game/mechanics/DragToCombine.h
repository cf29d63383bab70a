#pragma once
// Putting a picture together: DragToCombineController's children are the pieces. A press (not
// over the user interface) picks the piece nearest to the pointer, which follows the finger and
// stays where it is let go. A PointCheckCombine takes a resting piece of its id (listCom grows);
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

class DragToCombineController : public IGame {
    ENG_CLASS(DragToCombineController)
public:
    static inline eng::Ref<DragToCombineController> Instance;

    bool isDragging = false;
    eng::Ref<eng::Transform> dragTrans;
    int numberObjDrags = 1;
    std::vector<int> listCom;  ///< ids of the pieces combined so far
    eng::ActionList onWin;
    eng::Vec2 offSet;
    int piecesCount = 7;
    eng::Ref<MoveToCenter> m;
    std::vector<eng::Ref<eng::Transform>> dragObjs;          ///< kept for the templates; unused
    std::vector<eng::Ref<PointCheckCombine>> listPointChecks;  ///< kept for the templates; unused

    void Awake() override { Instance = this; }
    void Update() override;
    /// One more placement; the last one finishes the level.
    void UpdateState();
    void ResetDrag(eng::Transform*) { EndDrag(); }
    void EndDrag();
    /// Finishes when every piece but the base is combined.
    void CheckWin();
    /// Child 0 moves out to the controller's parent and glides in through `m`.
    void MoveToLv25();
    /// onWin, then the contract's finish; once a play.
    void OnFinish() override;
    static void Bind(eng::ClassBuilder<DragToCombineController>& b);

private:
    void Carry() const;
    bool finishing_ = false;
};

}  // namespace game
