/*
 * Exposes the group's three settings to data; Canvas::Walk reads them and folds them into the
 * frame it passes down.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/data/ClassBuilder.h"
#include "engine/data/FieldRange.h"

namespace eng::ui {

void CanvasGroup::Bind(ClassBuilder<CanvasGroup>& b) {
    b.Field("alpha", &CanvasGroup::alpha, Range(0, 1))
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

}  // namespace eng::ui
