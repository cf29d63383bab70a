/*
 * Rewrites both ends of the object's LineRenderer from two transforms on each LateUpdate, keeping
 * no state between calls.
 */
#include "game/minigames/LineBetween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"

namespace game {

void LineBetween::LateUpdate() {
    auto* line = gameObject()->GetComponent<eng::LineRenderer>();
    // When an end is missing, the line keeps its last points.
    if (!line || !from || !to) return;
    eng::Vec3 a = from->position(), b = to->position();
    line->useWorldSpace = true;
    // Offsets are added in world axes, so they do not turn with the objects; z is flattened to 0.
    line->SetPositions({{a.x + fromOffset.x, a.y + fromOffset.y, 0}, {b.x + toOffset.x, b.y + toOffset.y, 0}});
}

void LineBetween::Bind(eng::ClassBuilder<LineBetween>& b) {
    b.Field("from", &LineBetween::from)
        .Field("to", &LineBetween::to)
        .Field("fromOffset", &LineBetween::fromOffset, eng::Coordinates())
        .Field("toOffset", &LineBetween::toOffset, eng::Coordinates());
}

}  // namespace game
