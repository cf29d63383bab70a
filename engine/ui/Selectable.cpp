/*
 * Turns press flags and interactability into one state and shows it on a graphic. The pointer
 * hooks keep pressed_ and inside_, state() combines them, and ApplyState writes a tint or a
 * sprite. SetFrame applies the state again as well, which is how a change of interactable or of
 * the canvas groups reaches the graphic without a pointer event.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/data/ClassBuilder.h"
#include "engine/data/Enums.h"
#include "engine/render/RenderFields.h"
#include "engine/ui/Image.h"

namespace eng::ui {

SelectionState Selectable::state() const {
    // Disabled wins over a held press. Sliding off a pressed control gives Normal but keeps
    // pressed_, so sliding back gives Pressed again.
    if (!IsInteractable()) return SelectionState::Disabled;
    return pressed_ && inside_ ? SelectionState::Pressed : SelectionState::Normal;
}

Graphic* Selectable::TargetGraphic() const {
    // Null when neither the reference nor the object supplies a graphic; callers must check.
    if (Graphic* g = targetGraphic.Get()) return g;
    return gameObject()->GetComponent<Graphic>();
}

void Selectable::SetFrame(const UIFrame& f) {
    // The base stores the frame first, because IsInteractable reads it.
    UIBehaviour::SetFrame(f);
    ApplyState();
}

void Selectable::ApplyState() {
    Graphic* g = TargetGraphic();
    if (!g) return;
    // A component that is switched off shows Normal, not the disabled look.
    SelectionState s = enabled() ? state() : SelectionState::Normal;
    if (transition == Transition::ColorTint) {
        g->stateTint = s == SelectionState::Pressed    ? pressedColor
                       : s == SelectionState::Disabled ? disabledColor
                                                       : normalColor;
    } else if (transition == Transition::SpriteSwap) {
        // Other graphics have no state sprite and stay as they are. Normal passes nullptr, so an
        // unset pressed or disabled sprite looks like Normal.
        if (auto* image = dynamic_cast<Image*>(g))
            image->SetStateSprite(s == SelectionState::Pressed    ? pressedSprite
                                  : s == SelectionState::Disabled ? disabledSprite
                                                                  : nullptr);
    }
}

void Selectable::OnPointerDown(const PointerEventData&) {
    // A press that begins while not interactable is not recorded, so enabling the control under
    // the finger does not show it pressed.
    pressed_ = IsInteractable();
    inside_ = true;
    ApplyState();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    // inside_ may stay stale: it counts only with pressed_, and the next press sets it.
    pressed_ = false;
    ApplyState();
}

void Selectable::OnDisable() {
    // Drops a held press, so the control does not come back pressed when enabled again.
    pressed_ = false;
    ApplyState();
}

void Selectable::Bind(ClassBuilder<Selectable>& b) {
    Enums::Register<Transition>(
        "Transition",
        {{"None", Transition::None}, {"ColorTint", Transition::ColorTint}, {"SpriteSwap", Transition::SpriteSwap}});
    b.Base<UIBehaviour>()
        .Field("interactable", &Selectable::interactable)
        .Field("transition", &Selectable::transition)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor)
        .Property(
            "pressedSprite", [](const Selectable& s) { return SpriteAsset(s.pressedSprite); },
            [](Selectable& s, AssetRef<Sprite> a) { s.pressedSprite = FromAsset(a); })
        .Property(
            "disabledSprite", [](const Selectable& s) { return SpriteAsset(s.disabledSprite); },
            [](Selectable& s, AssetRef<Sprite> a) { s.disabledSprite = FromAsset(a); })
        .Method("SetInteractable", &Selectable::SetInteractable);
}

}  // namespace eng::ui
