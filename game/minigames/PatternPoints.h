#pragma once
// Spots that only notice what lies on them:
//   PointCheckTrigger  on while a "Block" is on it (a flag: the first block leaving clears it);
//   CheckListPoint     a level won by an alternating pattern of blocks on two rows: whichever
//                      row has its first spot covered must have every even spot covered, and
//                      the other row every odd one (the spots in between are not looked at);
//   PointCheckLv130    remembers that a line was drawn through it (the drawing manager's
//                      `drawing` flag while something touches it).

#include <vector>

#include "engine/core/Component.h"
#include "engine/data/ActionList.h"
#include "engine/data/ClassBuilder.h"
#include "game/core/IGame.h"

namespace game {

class DrawingManager;

class PointCheckTrigger : public eng::Component {
    ENG_CLASS(PointCheckTrigger)
public:
    bool isTrigger = false;
    void OnTriggerEnter2D(eng::Collider2D* other) override;
    void OnTriggerExit2D(eng::Collider2D* other) override;
    static void Bind(eng::ClassBuilder<PointCheckTrigger>& b) {}
};

class CheckListPoint : public IGame {
    ENG_CLASS(CheckListPoint)
public:
    std::vector<eng::Ref<PointCheckTrigger>> topPoints, botPoints;
    eng::ActionList onWin;

    /// Finishes the level when the pattern holds, unless the play is decided.
    void CheckWin();
    /// Whether the pattern holds; false while either row has no spots.
    bool Check() const;
    /// Every spot at index, index + 2, ... of points is covered (a missing spot is not).
    static bool CheckFromIndex(int index, const std::vector<eng::Ref<PointCheckTrigger>>& points);
    /// onWin, then the contract's finish; once a play.
    void OnFinish() override;
    static void Bind(eng::ClassBuilder<CheckListPoint>& b);
};

class PointCheckLv130 : public eng::Component {
    ENG_CLASS(PointCheckLv130)
public:
    bool isDraw = false;
    /// The level's drawing manager; unset: the one the level has, if any.
    eng::Ref<DrawingManager> drawingManager;
    void OnTriggerStay2D(eng::Collider2D* other) override;
    static void Bind(eng::ClassBuilder<PointCheckLv130>& b);
};

}  // namespace game
