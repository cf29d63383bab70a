#pragma once
// Objects that drag themselves, without a level controller:
//   DragObject    a press on one of its own colliders tagged "Player" starts its drag; while held
//                 it follows the finger (keeping its offset) with an eased follow of `speed`;
//   DragHandler   while the pointer is dragged on its own collider it stays under the finger at
//                 the offset it was pressed at, in world space whatever its parent;
//   MoveToCenter  glides `trans` to its parent's origin in `speed` seconds (at once when `speed`
//                 is 0 or less), then invokes `action`.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/ActionList.h"
#include "engine/data/ClassBuilder.h"

namespace game {

class PointCheckCorrect;

class DragObject : public eng::Component {
    ENG_CLASS(DragObject)
public:
    bool isDragging = false;
    eng::Vec2 offSet;
    float speed = 7;
    std::vector<eng::Ref<eng::Transform>> dragObjs;  ///< kept for the templates; unused
    std::vector<eng::Ref<PointCheckCorrect>> listCheckCorrectPoints;

    void Update() override;
    /// Once every spot of listCheckCorrectPoints is right, their objects are gathered under them
    /// (the level is not finished here).
    void CheckMultiPoints();
    static void Bind(eng::ClassBuilder<DragObject>& b);
};

class DragHandler : public eng::Component {
    ENG_CLASS(DragHandler)
public:
    void OnMouseDown() override;
    void OnMouseDrag() override;
    static void Bind(eng::ClassBuilder<DragHandler>& b) {}

private:
    eng::Vec2 offset_;
};

class MoveToCenter : public eng::Component {
    ENG_CLASS(MoveToCenter)
public:
    float offS = 0.1f;
    float speed = 0.3f;
    eng::Ref<eng::Transform> trans;
    bool move = false;
    eng::ActionList action;

    void MoveMove();
    static void Bind(eng::ClassBuilder<MoveToCenter>& b);

private:
    eng::Routine Glide();
    void Arrive();
};

}  // namespace game
