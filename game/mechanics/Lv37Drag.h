#pragma once
// Merge and deliver: Lv37Drag carries Lv37Obj pieces. Released touching a piece of the same id,
// the two merge into the pair's `combineObj` (milk and an empty bottle make a full one); an
// object marked `isAction` released on the level's Lv37Point is delivered there, which reacts
// to right and wrong objects with its own action lists.

#include <vector>

#include "engine/data/ActionList.h"
#include "engine/data/ClassBuilder.h"
#include "game/mechanics/PickDragController.h"

namespace game {

class Lv37Obj : public eng::Component {
    ENG_CLASS(Lv37Obj)
public:
    bool isDeactive = false;
    bool isDragging = false;
    int id = 0;
    eng::Ref<eng::GameObject> combineObj;
    eng::Ref<eng::GameObject> combineFx;
    eng::ActionList preAction, action;
    bool isAction = false;
    bool isTrue = false;
    eng::Ref<eng::Transform> targetTrans;

    void OnDrag() { isDragging = true; }
    void OnEndDrag() { isDragging = false; }
    void MergeAction();
    /// Delivered to a point that does not react: a short flight to the target, then `action`.
    void Action();
    static void Bind(eng::ClassBuilder<Lv37Obj>& b);
};

class Lv37Point : public eng::Component {
    ENG_CLASS(Lv37Point)
public:
    int id = 0;
    float timeTrueAction = 1, timeFalseAction = 1;
    bool isReactive = false;
    eng::ActionList action, actionFalse, actionTrue, resultFalse, resultTrue;

    void Action(Lv37Obj* o);
    static void Bind(eng::ClassBuilder<Lv37Point>& b);

private:
    eng::Routine React(eng::Ref<Lv37Obj> o);
};

class Lv37Drag : public PickDragOf<Lv37Obj> {
    ENG_CLASS(Lv37Drag)
public:
    static inline eng::Ref<Lv37Drag> Instance;
    std::vector<eng::Ref<Lv37Obj>> listObj;
    eng::Ref<Lv37Point> point;

    void Awake() override { Instance = this; }
    /// The release rule: merges, then delivery to the point.
    void Check();
    /// The release steps: Check, then the object is let go unless it merged.
    void ResetState() { Release(); }
    static void Bind(eng::ClassBuilder<Lv37Drag>& b);

protected:
    WinOrder winOrder() const override { return WinOrder::FinishOnly; }
    bool Refuses(Lv37Obj* o) const override { return o->isDeactive; }
    void Begin(Lv37Obj* o) override { o->OnDrag(); }
    void End(Lv37Obj* o) override;
    bool AddsOffsetY() const override { return true; }
};

}  // namespace game
