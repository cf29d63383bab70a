#pragma once
// Carrying breakable objects: the picked body turns kinematic and follows the pointer, is
// dropped as dynamic on release and breaks when it lands on "Ground" harder than
// `forceToBreak` (the sum of the contact's normal impulses over one physics step).

#include "engine/data/ActionList.h"
#include "engine/data/ClassBuilder.h"
#include "game/mechanics/PickDragController.h"

namespace eng {
class Rigidbody2D;
}

namespace game {

class Lv17ObjDrag : public eng::Component {
    ENG_CLASS(Lv17ObjDrag)
public:
    bool isDeactive = false;  ///< broken
    eng::Ref<eng::Rigidbody2D> rb;
    eng::Ref<eng::Transform> shadeTrans;
    float forceToBreak = 1368;
    eng::ActionList actionBreak;
    bool isMoveShade = false;

    void Awake() override;
    void Update() override;
    void OnCollisionEnter2D(const eng::Collision2D& collision) override;
    void OnDrag();
    void OnEndDrag();
    /// Breaks it now (once).
    void Break();
    /// Lets it land without breaking from here on (a win that must not be spoilt).
    void SetUnbreakable() { forceToBreak = 1e30f; }
    static void Bind(eng::ClassBuilder<Lv17ObjDrag>& b);
};

class Lv17Drag : public PickDragOf<Lv17ObjDrag> {
    ENG_CLASS(Lv17Drag)
public:
    static inline eng::Ref<Lv17Drag> Instance;
    void Awake() override { Instance = this; }
    /// The release steps: the carried object falls again.
    void ResetState() { Release(); }
    static void Bind(eng::ClassBuilder<Lv17Drag>& b);

protected:
    WinOrder winOrder() const override { return WinOrder::FinishOnly; }
    bool Refuses(Lv17ObjDrag* o) const override { return o->isDeactive; }  // broken
    void Begin(Lv17ObjDrag* o) override { o->OnDrag(); }
    void End(Lv17ObjDrag* o) override { o->OnEndDrag(); }
    bool AddsOffsetY() const override { return true; }
};

}  // namespace game
