/*
 * A click from the pointer or from code takes one path, Click, and is dropped when the button is
 * inactive or not interactable.
 */
#include "engine/ui/Button.h"

#include "engine/data/ClassBuilder.h"

namespace eng::ui {

void Button::OnPointerClick(const PointerEventData&) {
    Click();
}

void Button::Click() {
    if (IsInteractable() && isActiveAndEnabled()) onClick.Invoke();
}

void Button::Bind(ClassBuilder<Button>& b) {
    b.Base<Selectable>().Field("onClick", &Button::onClick).Method("Click", &Button::Click);
}

}  // namespace eng::ui
