#pragma once
// The one question the world asks the UI before it reacts to a press: is the pointer over a UI
// element that takes raycasts? Until the UI installs its answer there is no UI and the answer is
// false. Game code (drag controllers) asks the same function.

#include <functional>

namespace eng::ui {

/// Whether the pointer is over a UI element that takes raycasts.
bool PointerOverUI();
/// Installs the UI's answer; nullptr removes it.
void SetPointerOverUIQuery(std::function<bool()> query);

}  // namespace eng::ui
