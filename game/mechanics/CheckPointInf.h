#pragma once
// Slots of TapToMoveAll levels: CheckPointLv107 is filled by a "Ball" with a DragableInf that
// enters it and emptied when it leaves; the controller verifies them all once all are filled.

#include "engine/core/Component.h"
#include "engine/data/ActionList.h"
#include "engine/data/ClassBuilder.h"

namespace game {

class DragableInf;

class CheckPointInf : public eng::Component {
    ENG_CLASS(CheckPointInf)
public:
    int id = 0;
    bool isFilled = false;
    eng::Ref<DragableInf> dObj;
    eng::ActionList onWin, onLose;

    /// Whether the held object belongs here; invokes onWin or onLose.
    bool Check();
    static void Bind(eng::ClassBuilder<CheckPointInf>& b);
};

class CheckPointLv107 : public CheckPointInf {
    ENG_CLASS(CheckPointLv107)
public:
    void OnTriggerEnter2D(eng::Collider2D* other) override;
    void OnTriggerExit2D(eng::Collider2D* other) override;
    static void Bind(eng::ClassBuilder<CheckPointLv107>& b) { b.Base<CheckPointInf>(); }
};

}  // namespace game
