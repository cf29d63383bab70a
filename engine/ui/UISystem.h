#pragma once
// The UI's part of the frame, in the input step (step 1): it lays out every canvas for the
// screen, finds the topmost raycast target under the pointer and routes the press to the nearest
// behaviour that handles the pointer on that object or above it:
//
//   press     OnPointerDown on the handler; it becomes the pressed one; a focused input field
//             that was not pressed ends its edit
//   held      OnDrag, and OnPressInside telling whether the pointer is over it still
//   release   OnPointerUp, then OnPointerClick when the release is over the same handler
//
// A press that lands on the UI belongs to the UI until it is released: IsPointerOverUI() stays
// true for it, so the world's pointer hooks and level components that poll the pointer leave it
// alone. The answer is computed when asked, so systems that run before this one see it too.
//
// The UI state belongs to the world: its enabled canvases are listed with its own UI system, as
// are the pressed and focused controls, so two worlds alive together never raycast, press or draw
// each other's UI.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/ui/UIBehaviour.h"

namespace eng::ui {

class Canvas;
class Graphic;
class InputField;

class UISystem : public System {
public:
    ~UISystem() override;

    /// The world's UI system, made on first use.
    static UISystem* Of(World* world);
    /// The current world's, or nullptr when it has no UI.
    static UISystem* Current();

    void OnInput(World& world) override;

    /// This world's enabled canvases, highest sorting order first (the same order enabled later first).
    std::vector<Canvas*> canvases() const;

    /// The topmost raycast target at a screen point (y up) over this world's canvases, or nullptr.
    Graphic* Raycast(Vec2 screen);
    /// Whether the pointer is over a raycast target, or a press that began on the UI goes on.
    bool IsPointerOverUI();
    /// The behaviour pressed now, or nullptr.
    UIBehaviour* pressed() const { return pressed_.Get(); }

    /// The input field being edited, or nullptr.
    InputField* focused() const;
    /// Gives an input field the keyboard; the one before ends its edit.
    void SetFocus(InputField* field);

private:
    friend class Canvas;
    // Called by canvases as they are enabled, disabled and freed.
    void Add(Canvas* canvas);
    void Remove(Canvas* canvas);
    void EnsureLayout();
    static UIBehaviour* HandlerFor(Graphic* hit);

    std::vector<Canvas*> canvases_;  // in the order they were enabled
    uint64_t drawSequence_ = 0;      // the drawing order of the world's UI in the screen overlay
    int64_t laidOutFrame_ = -1;
    Ref<UIBehaviour> pressed_;
    Ref<InputField> focused_;
    bool captured_ = false;
    Vec2 pressPosition_, lastPosition_;
};

/// For game code: whether the pointer is on the UI (see UISystem::IsPointerOverUI).
bool IsPointerOverUI();

}  // namespace eng::ui
