#pragma once
// The base of UI controls the pointer presses (buttons, input fields): interactable or not (a
// canvas group above can turn it off too), and how its target graphic shows the state —
// a colour tint (normal, pressed, disabled colours multiplied into the graphic) or a sprite swap
// (the pressed or disabled sprite drawn instead of the image's own). Pressed means the press
// began on the control and the pointer is over it now. A control that is not interactable still
// takes presses off the world; it just does nothing with them.

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace eng::ui {

enum class Transition { None, ColorTint, SpriteSwap };
enum class SelectionState { Normal, Pressed, Disabled };

class Selectable : public UIBehaviour {
    ENG_CLASS(Selectable)

public:
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    Ref<Graphic> targetGraphic;  ///< the object's own graphic when unset
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    SpritePtr pressedSprite, disabledSprite;

    /// Interactable itself and allowed by the canvas groups above.
    bool IsInteractable() const { return interactable && frame().interactable; }
    void SetInteractable(bool on) { interactable = on; }
    SelectionState state() const;
    /// The graphic the transition changes.
    Graphic* TargetGraphic() const;

    void SetFrame(const UIFrame& frame) override;
    bool HandlesPointer() const override { return true; }
    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;
    void OnPressInside(bool inside) override {
        inside_ = inside;
        ApplyState();
    }
    void OnDisable() override;
    static void Bind(ClassBuilder<Selectable>& b);

protected:
    /// Shows the current state on the target graphic.
    void ApplyState();

private:
    bool pressed_ = false, inside_ = false;
};

}  // namespace eng::ui
