#pragma once
// Settings shared by a UI subtree: its alpha multiplies every graphic below it, interactable off
// disables every button and input field below it, and blocksRaycasts off lets presses go through
// it to whatever lies behind (the world included).

#include "engine/core/Component.h"

namespace eng {
template <class T>
class ClassBuilder;
}

namespace eng::ui {

class CanvasGroup : public Component {
    ENG_CLASS(CanvasGroup)

public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    static void Bind(ClassBuilder<CanvasGroup>& b);
};

}  // namespace eng::ui
