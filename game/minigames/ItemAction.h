#pragma once
// Delivered items: an ItemActionObj travels to its target, plays its own "Action" animation,
// comes home and tells the target's animator "Action" + its id. Lv11Controller carries them
// (the common pick cycle, with offsetY); released, an item goes home unless it was delivered.
//   GroundObj    accepts, in order, the item whose id equals its counter, and delivers it;
//   OverlapSun   delivers its item once its collider stops touching `other` (a cloud moved off
//                the sun), then plays its own "Action" and, after timeAnim, the target's.

#include "engine/core/Component.h"
#include "engine/data/ClassBuilder.h"
#include "game/mechanics/PickDragController.h"

namespace eng {
class Animator;
class Collider2D;
}  // namespace eng

namespace game {

class ItemActionObj : public eng::Component {
    ENG_CLASS(ItemActionObj)
public:
    int id = 0;
    bool isDeactive = false;
    eng::Ref<eng::Transform> targetTrans;
    float timeMove = 0.4f;
    bool isAutoMoving = false;
    eng::Vec2 startPoint;
    eng::Ref<eng::Animator> anim, targetAnim;
    float timeAnim = 1;

    void Start() override;
    /// Delivered for good: travels to the target, acts, comes home, and is not sent home again.
    void Action();
    /// The same trip without the delivery.
    void MoveTo();
    void MoveToStart();
    void OnDrag() {}
    void OnEndDrag();
    static void Bind(eng::ClassBuilder<ItemActionObj>& b);

private:
    eng::Routine Deliver();
    eng::Routine Return();
};

class Lv11Controller : public PickDragOf<ItemActionObj> {
    ENG_CLASS(Lv11Controller)
public:
    static inline eng::Ref<Lv11Controller> Instance;
    void Awake() override { Instance = this; }
    static void Bind(eng::ClassBuilder<Lv11Controller>& b) { b.Base<PickDragController>(); }

protected:
    bool Refuses(ItemActionObj* item) const override { return item->isDeactive || item->isAutoMoving; }
    void Begin(ItemActionObj* item) override;
    void End(ItemActionObj* item) override;
    bool AddsOffsetY() const override { return true; }
};

class GroundObj : public eng::Component {
    ENG_CLASS(GroundObj)
public:
    int counter = 0;
    void OnTriggerEnter2D(eng::Collider2D* other) override;
    static void Bind(eng::ClassBuilder<GroundObj>& b) { b.Field("counter", &GroundObj::counter); }
};

class OverlapSun : public eng::Component {
    ENG_CLASS(OverlapSun)
public:
    int id = 0;
    eng::Ref<eng::Collider2D> other;
    eng::Ref<ItemActionObj> item;
    eng::Ref<eng::Animator> anim, targetAnim;
    float timeAnim = 1;

    void Update() override;
    static void Bind(eng::ClassBuilder<OverlapSun>& b);

private:
    eng::Routine Show();
    bool done_ = false;
};

}  // namespace game
