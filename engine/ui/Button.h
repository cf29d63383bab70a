#pragma once
// A clickable control: a press and a release on the same button, while it is interactable,
// invokes onClick (the calls configured in data, then the callbacks game code added).

#include "engine/data/ActionList.h"
#include "engine/ui/Selectable.h"

namespace eng::ui {

class Button : public Selectable {
    ENG_CLASS(Button)

public:
    ActionList onClick;

    void OnPointerClick(const PointerEventData&) override;
    /// Clicks from code: invokes onClick when interactable.
    void Click();
    static void Bind(ClassBuilder<Button>& b);
};

}  // namespace eng::ui
