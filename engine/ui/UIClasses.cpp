/*
 * Registers the UI component classes with the registry, bases ahead of the classes bound on them:
 * UIBehaviour before RectTransform, Graphic before Text.
 */
#include "engine/ui/UIClasses.h"

#include "engine/data/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ProportionalLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {

// One line per class; keep it a plain list.
void RegisterUIClasses() {
    Registry::Register<ui::UIBehaviour>();
    Registry::Register<ui::RectTransform>();
    Registry::Register<ui::Canvas>();
    Registry::Register<ui::CanvasGroup>();
    Registry::Register<ui::Graphic>();
    Registry::Register<ui::Image>();
    Registry::Register<ui::Text>();
    Registry::Register<ui::Selectable>();
    Registry::Register<ui::Button>();
    Registry::Register<ui::InputField>();
    // These two derive from Component directly, so they get no layout frame and look up the
    // rectangle they drive themselves.
    Registry::Register<ui::UICanvasScale>();
    Registry::Register<ui::UITextScale>();
}

}  // namespace eng
