#pragma once
// The spot of a TapToMoveToPoint level: a released TapObject of its id that rests on it is taken
// (once; an item placed elsewhere is not taken again), flown onto the spot in the flow's time per
// unit of distance, and set with the right-answer sound.

#include "engine/core/Component.h"
#include "engine/data/ClassBuilder.h"

namespace game {

class CheckOverLapObj : public eng::Component {
    ENG_CLASS(CheckOverLapObj)
public:
    int id = 0;
    eng::Ref<eng::Transform> trans;  ///< the accepted item
    bool isFilled = false;

    void OnTriggerStay2D(eng::Collider2D* other) override;
    static void Bind(eng::ClassBuilder<CheckOverLapObj>& b) { b.Field("id", &CheckOverLapObj::id); }

private:
    eng::Routine Take();
};

}  // namespace game
