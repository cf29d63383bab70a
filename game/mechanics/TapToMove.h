#pragma once
// Pointer-picked controllers that carry the hit object itself, without a draggable component:
//   TapToMoveController  the hit object is carried; pressing one that has a HideObject (the
//                        level's answer) finishes the level at once instead.
//   TapToMoveDirection   carries along `dir` from where it was picked, y clamped to [min, max];
//   TapToMoveX           the same with x clamped (one-axis sliders, blinds, levers).
//   TapToLv6IQPack       the plain cycle.

#include "engine/core/Component.h"
#include "game/mechanics/PickDragController.h"

namespace eng {
class Rigidbody2D;
}

namespace game {

/// Marks the answer object of a TapToMoveController (or TapToMoveLv25) level.
class HideObject : public eng::Component {
    ENG_CLASS(HideObject)
public:
    static void Bind(eng::ClassBuilder<HideObject>& b) {}
};

class TapToMoveController : public PickDragController {
    ENG_CLASS(TapToMoveController)
public:
    static inline eng::Ref<TapToMoveController> Instance;
    void Awake() override { Instance = this; }
    static void Bind(eng::ClassBuilder<TapToMoveController>& b);

protected:
    bool Pick(eng::GameObject* hit) override;
    void Release() override;
};

/// Slides the hit object along a direction from where it was picked, clamped on one axis.
class TapToMoveDirection : public PickDragController {
    ENG_CLASS(TapToMoveDirection)
public:
    static inline eng::Ref<TapToMoveDirection> Instance;
    eng::Vec2 dir{0, 1};
    float min = -5, max = 5;  ///< bounds for a camera of size 5, scaled to the camera when created
    eng::ActionList onEndDrag;
    eng::Ref<eng::Rigidbody2D> rb;  ///< the body of the picked object, if any

    void Awake() override;
    static void Bind(eng::ClassBuilder<TapToMoveDirection>& b);

protected:
    WinOrder winOrder() const override { return WinOrder::OnWinThenFinish; }
    bool Pick(eng::GameObject* hit) override;
    void Release() override { onEndDrag.Invoke(); }
    eng::Vec3 CarryTo(eng::Vec2 pointer) const override;
    virtual bool ClampsX() const { return false; }
    eng::Vec2 pickPosition_;
};

class TapToMoveX : public TapToMoveDirection {
    ENG_CLASS(TapToMoveX)
public:
    TapToMoveX() { dir = {1, 0}; }
    static inline eng::Ref<TapToMoveX> Instance;
    void Awake() override;
    static void Bind(eng::ClassBuilder<TapToMoveX>& b) { b.Base<TapToMoveDirection>(); }

protected:
    bool ClampsX() const override { return true; }
};

class TapToLv6IQPack : public PickDragController {
    ENG_CLASS(TapToLv6IQPack)
public:
    static inline eng::Ref<TapToLv6IQPack> Instance;
    void Awake() override { Instance = this; }
    static void Bind(eng::ClassBuilder<TapToLv6IQPack>& b) { b.Base<PickDragController>(); }

protected:
    bool Pick(eng::GameObject*) override { return true; }
};

}  // namespace game
