#pragma once
// Drag to match: pictures (MatchObj) are carried into answer boxes (CheckMatch). Once every box
// is filled the boxes are judged: a right picture locks with the box's tick, a wrong one shows
// the cross and flies home after 0.4 s. The level is won when the right boxes reach
// numberCheckDrag (0 or less: every box). Picking a picture sends the one picked before home,
// unless that one sits in a box or is locked; a press on nothing does the same.

#include "engine/core/GameObject.h"
#include "engine/data/ClassBuilder.h"
#include "game/mechanics/CheckPoint131.h"
#include "game/mechanics/DragController131.h"

namespace game {

class MatchObj : public DragableObjLv31 {
    ENG_CLASS(MatchObj)
public:
    MatchObj() { isNotMoveStart = true; }  // released outside a box, it stays where it is
    void MoveToStart();
    static void Bind(eng::ClassBuilder<MatchObj>& b);
};

class CheckMatch : public CheckPoint131 {
    ENG_CLASS(CheckMatch)
public:
    eng::Ref<eng::GameObject> trueObj, falseObj;
    /// The held picture's verdict, shown with the tick or the cross.
    bool Check() override;
    static void Bind(eng::ClassBuilder<CheckMatch>& b);
};

class TapToMoveMatch : public TapToMoveLv31 {
    ENG_CLASS(TapToMoveMatch)
public:
    static inline eng::Ref<TapToMoveMatch> Instance;
    void Awake() override;
    /// Judges the boxes once every one is filled.
    void Check() override;
    void CheckMatch() override { Check(); }
    static void Bind(eng::ClassBuilder<TapToMoveMatch>& b);

protected:
    bool Pick(eng::GameObject* hit) override;
    void PressedNothing() override;
    void Release() override;

private:
    /// The picture picked before flies home, unless a box holds it or it is locked.
    void SendBackLastPicked(const DragObj131* keep);
    eng::Ref<DragObj131> lastPicked_;
};

}  // namespace game
