#pragma once
// The component values that tweens and animation clips change besides poses: the colour of sprite
// and text renderers, UI images and texts and canvas groups (alpha only), and the fill of UI
// images. One place, so tweens and clips agree on what can be changed.

#include "engine/core/Math.h"

namespace eng {

class Component;
class GameObject;

/// Reads the colour of a colour target; false when the component has none.
bool GetTargetColor(const Component* target, Color& color);
/// Sets it; a canvas group takes only the alpha. False when the component has no colour.
bool SetTargetColor(Component* target, const Color& color);
/// Reads or sets the fill amount of an image; false for anything else.
bool GetTargetFill(const Component* target, float& fill);
bool SetTargetFill(Component* target, float fill);
/// The first component of the object that has a colour, or nullptr.
Component* FindColorTarget(const GameObject* object);

}  // namespace eng
