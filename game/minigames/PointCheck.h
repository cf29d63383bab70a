#pragma once
// The drop spot of drag-and-drop levels: a trigger area that takes a released DragableObj of its
// own id resting in it, pulls it in over 0.3 s and counts one placement on the DragController.
// A resting object of another id is marked wrong (its flight home shows its mark). With
// `isLose` the right object loses the level (the hat on the cat).

#include "engine/core/Component.h"
#include "engine/data/ActionList.h"
#include "engine/data/ClassBuilder.h"

namespace game {

class PointCheck : public eng::Component {
    ENG_CLASS(PointCheck)
public:
    int id = 0;
    eng::Ref<eng::Transform> trans;  ///< the accepted object
    float speed = 0.3f;
    bool isFilled = false;
    bool isLose = false;
    bool isNotSetParent = false;
    bool move = false;
    float timer = 0;
    bool isCorrect = false;
    eng::ActionList onAction, onWin, onLose;

    void Start() override { speed = 0.3f; }
    void Update() override;
    void OnTriggerStay2D(eng::Collider2D* other) override;
    void Correct() { isCorrect = true; }
    void Incorrect() { isCorrect = false; }
    /// Decides the level by isCorrect, unless it is decided already.
    void Check();

    static void Bind(eng::ClassBuilder<PointCheck>& b);
};

}  // namespace game
