#pragma once
// Two fingers on a tagged object spread it bigger or pinch it smaller: ZoomHandler finds the
// object (tagged tagTarget) under the middle of two touches as they land, then scales it by how
// far apart they are against how far they started, within [minScale, maxScale]. Near maxScale the
// pinch is done and the object grows to maxScale. A pinch that lands off every tagged object
// waits until the fingers are lifted and placed again; two touches on one point wait until they
// part. ZoomObjectControl only holds a handler.

#include <string>

#include "engine/core/Math.h"
#include "engine/data/ClassBuilder.h"
#include "game/core/BaseLevel.h"

namespace eng {
class Transform;
}

namespace game {

class ZoomHandler : public BaseLevel {
    ENG_CLASS(ZoomHandler)
public:
    std::string tagTarget;
    float minScale = 0.52f, maxScale = 1;
    eng::ActionList onScaleFinish;
    bool isDone = false;
    eng::Ref<eng::Transform> target;  ///< the object being pinched
    eng::Vec2 posA, posB;
    float firstDist = 0;
    eng::Vec3 targetScale;

    void Update() override;
    static void Bind(eng::ClassBuilder<ZoomHandler>& b);

private:
    int lastTouches_ = 0;
    bool searched_ = false;  ///< these two touches have looked for a target
};

class ZoomObjectControl : public BaseLevel {
    ENG_CLASS(ZoomObjectControl)
public:
    eng::Ref<ZoomHandler> zoomHandler;
    void OnWin() {}
    static void Bind(eng::ClassBuilder<ZoomObjectControl>& b);
};

}  // namespace game
