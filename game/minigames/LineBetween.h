#pragma once
// Draws a rope or string between two moving objects: every frame the object's LineRenderer (in
// world space) runs from `from` to `to`, each point moved by its offset.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/ClassBuilder.h"

namespace game {

class LineBetween : public eng::Component {
    ENG_CLASS(LineBetween)
public:
    eng::Ref<eng::Transform> from, to;
    eng::Vec2 fromOffset, toOffset;
    void LateUpdate() override;
    static void Bind(eng::ClassBuilder<LineBetween>& b);
};

}  // namespace game
