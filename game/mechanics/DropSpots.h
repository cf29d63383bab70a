#pragma once
// (Old class names, still read: PoinCheckTT is PullInSpot.)
// Drop spots of the nearest-candidate drags besides PointCheck. The two taking spots pull their
// object in by a per-frame approach: 5 % of the remaining way each frame (z 0) until it is within
// `offS`, then it snaps onto the spot (the spot's z).
//   PullInSpot         takes a resting DragableObj of its id and, on the snap, keeps it as a
//                      child and counts one placement on the DragController;
//   PointCheckCombine  takes a resting piece of its id from the DragToCombineController (a child
//                      of it), keeps it as a child at once and, on the snap, asks the controller
//                      whether the picture is whole;
//   PointCheckOverlap  counts the DragableObjs inside; half a second after it started, the
//                      DragController finishes while none is inside (isReve: while one is);
//   PointCheckCorrect  one of a set of spots that must all be right at once: holding an object of
//                      its id (match mode) or holding nothing (isCheckOverlapIncorrect). Once all
//                      are, the DragController gathers the objects under their spots and finishes.

#include <vector>

#include "engine/core/Component.h"
#include "engine/data/ActionList.h"
#include "engine/data/ClassBuilder.h"

namespace game {

class PullInSpot : public eng::Component {
    ENG_CLASS(PullInSpot)
public:
    int id = 0;
    eng::Ref<eng::Transform> trans;  ///< the accepted object
    float offS = 0.1f;
    bool isFilled = false;
    bool move = false;

    void Update() override;
    void OnTriggerStay2D(eng::Collider2D* other) override;
    static void Bind(eng::ClassBuilder<PullInSpot>& b);
};

class PointCheckCombine : public eng::Component {
    ENG_CLASS(PointCheckCombine)
public:
    int id = 0;
    eng::Ref<eng::Transform> trans;
    float offS = 0.1f;
    bool isFilled = false;
    bool move = false;
    eng::ActionList onAction;

    void Update() override;
    void OnTriggerStay2D(eng::Collider2D* other) override;
    /// Accepts nothing more.
    void DisablePoint() { isFilled = true; }
    static void Bind(eng::ClassBuilder<PointCheckCombine>& b);
};

class PointCheckOverlap : public eng::Component {
    ENG_CLASS(PointCheckOverlap)
public:
    int numberOverlap = 0;
    bool isReve = false;
    float timer = 0.5f;

    void Start() override { timer = 0.5f; }
    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D* other) override;
    void OnTriggerExit2D(eng::Collider2D* other) override;
    static void Bind(eng::ClassBuilder<PointCheckOverlap>& b);
};

class DragableObj;

class PointCheckCorrect : public eng::Component {
    ENG_CLASS(PointCheckCorrect)
public:
    int id = 0;
    bool isCorrect = false;
    bool isCheckOverlapIncorrect = false;  ///< right while nothing is inside
    int countOverlap = 0;                  ///< colliders inside (overlap mode)
    int count = 0;                         ///< objects of its id inside (match mode)
    std::vector<eng::Ref<DragableObj>> listChild;
    float speedChild = 0.05f;

    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D* other) override;
    void OnTriggerExit2D(eng::Collider2D* other) override;
    /// The objects of its id inside become its children and glide to its origin.
    void MoveChild();
    /// Every spot of the list (missing ones aside) is right.
    static bool AllCorrect(const std::vector<eng::Ref<PointCheckCorrect>>& spots);
    /// MoveChild on every spot of the list, in order.
    static void MoveChildren(const std::vector<eng::Ref<PointCheckCorrect>>& spots);
    static void Bind(eng::ClassBuilder<PointCheckCorrect>& b);
};

/// One frame of the approach of `t` to `spot`; true when it has snapped on.
bool ApproachSpot(eng::Transform* t, eng::Transform* spot, float offS);

}  // namespace game
