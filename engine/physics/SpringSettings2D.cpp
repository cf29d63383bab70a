/*
 * Clamps both spring settings to at least 0, then notifies the joint through OnSpringChanged; -3
 * becomes 0.
 */
#include "engine/physics/SpringSettings2D.h"

#include <algorithm>

namespace eng {

void SpringSettings2D::SetFrequency(float hertz) {
    frequency_ = std::max(0.0f, hertz);
    OnSpringChanged();
}

void SpringSettings2D::SetDampingRatio(float ratio) {
    dampingRatio_ = std::max(0.0f, ratio);
    OnSpringChanged();
}

}  // namespace eng
