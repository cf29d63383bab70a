#pragma once
// A slot of a fill-then-verify row (DragController131): a ball (tag "Ball") carried into it
// claims it; a ball resting free in it is taken and glides in. The controller verifies the
// slots once all are filled; a wrong one gives its ball back after a moment.

#include "engine/core/Component.h"
#include "engine/data/ActionList.h"
#include "engine/data/ClassBuilder.h"

namespace game {

class DragObj131;

class CheckPoint131 : public eng::Component {
    ENG_CLASS(CheckPoint131)
public:
    int id = 0;
    bool isFilled = false;
    eng::Ref<DragObj131> dObj;
    eng::ActionList onWin, onLose;

    void OnTriggerEnter2D(eng::Collider2D* other) override;
    void OnTriggerStay2D(eng::Collider2D* other) override;
    void OnTriggerExit2D(eng::Collider2D* other) override;
    void ResetState();
    /// Whether the held ball belongs here; invokes onWin or onLose.
    virtual bool Check();
    /// Frees the slot and sends its ball home after `time` seconds.
    void DelayRemoveDragObj(float time);
    void RemoveDragObj();
    static void Bind(eng::ClassBuilder<CheckPoint131>& b);

private:
    void Claim(DragObj131* ball);
};

/// The slot of a TapToMoveLv31 row: a CheckPoint131 by another name.
class CheckPointLv31 : public CheckPoint131 {
    ENG_CLASS(CheckPointLv31)
public:
    static void Bind(eng::ClassBuilder<CheckPointLv31>& b) { b.Base<CheckPoint131>(); }
};

}  // namespace game
