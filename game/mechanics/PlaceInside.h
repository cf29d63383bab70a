#pragma once
// Keeping things out of an area: the player carries ShapeInside objects (a rain cloud); after
// each release (`endDragAction` → CheckInside) the level is won when none of the area colliders
// (`listCol`, the rain under the cloud) touches any of the guarded shapes (`listShape`, the sheep).

#include <vector>

#include "engine/data/ClassBuilder.h"
#include "game/mechanics/PickDragController.h"

namespace eng {
class Collider2D;
}

namespace game {

class ShapeInside : public eng::Component {
    ENG_CLASS(ShapeInside)
public:
    int id = 0;
    bool isDeactive = false;
    int startLayer = 0;

    void Awake() override;
    void Dragging();
    void EndDrag();
    static void Bind(eng::ClassBuilder<ShapeInside>& b);
};

class PlaceInsideController : public PickDragOf<ShapeInside> {
    ENG_CLASS(PlaceInsideController)
public:
    static inline eng::Ref<PlaceInsideController> Instance;
    std::vector<eng::Ref<eng::Collider2D>> listCol, listShape;

    void Awake() override { Instance = this; }
    /// Finishes the level when no area collider touches a guarded shape.
    void CheckInside();
    static void Bind(eng::ClassBuilder<PlaceInsideController>& b);

protected:
    bool Refuses(ShapeInside* shape) const override { return shape->isDeactive; }
    void Begin(ShapeInside* shape) override { shape->Dragging(); }
    void End(ShapeInside* shape) override;
};

}  // namespace game
