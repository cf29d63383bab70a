#pragma once
// The screens change their widgets only through these calls: texts, pictures, fills, colours,
// buttons and visibility. A widget is named by its component: an interface text, image or button
// (or a world text or sprite renderer, for screens drawn in the world); a call that does not
// apply to the component it is given does nothing. Each call accepts an unset reference, so a
// screen authored without an optional widget still works.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/data/AssetRef.h"
#include "engine/render/Sprite.h"

namespace game::widgets {

using SpriteRef = eng::AssetRef<eng::Sprite>;
/// A text: a TextRenderer (or an interface text).
using TextRef = eng::Ref<eng::Component>;
/// A picture: a SpriteRenderer (or an interface image).
using ImageRef = eng::Ref<eng::Component>;
/// A button: the component that takes the press.
using ButtonRef = eng::Ref<eng::Component>;

void SetText(const TextRef& text, const std::string& value);
/// Sets the text in the current language's default font.
void SetLocalizedText(const TextRef& text, const std::string& value);
/// The text shown, "" for anything else.
std::string GetText(const TextRef& text);

/// Shows the picture; with nativeSize the image takes the picture's own size.
void SetSprite(const ImageRef& image, const SpriteRef& sprite, bool nativeSize = false);
/// The name of the picture shown ("" for none).
std::string SpriteName(const ImageRef& image);
void SetFill(const ImageRef& image, float amount);
float GetFill(const ImageRef& image);
void SetColor(const ImageRef& image, eng::Color color);
eng::Color GetColor(const ImageRef& image);

/// The widget's transform, or nullptr.
eng::Transform* TransformOf(const eng::Ref<eng::Component>& widget);
/// The widget's object, or nullptr.
eng::GameObject* ObjectOf(const eng::Ref<eng::Component>& widget);

/// A button that is not interactable ignores presses (and is drawn dimmed where it can be).
void SetInteractable(const ButtonRef& button, bool interactable);
bool IsInteractable(const ButtonRef& button);

/// The button's own picture and its pressed picture.
void SetButtonSprites(const ButtonRef& button, const SpriteRef& normal, const SpriteRef& pressed);

/// Plays a named state of an animator (nothing for a component that is not one).
void PlayState(const eng::Ref<eng::Component>& animator, const std::string& state);
/// Fires a trigger of an animator (nothing for a component that is not one).
void SetTrigger(const eng::Ref<eng::Component>& animator, const std::string& trigger);

/// The first picture on the object or below it (inactive ones too), or nothing.
ImageRef FirstImageIn(eng::GameObject* object);

/// Activates or deactivates the object.
void SetVisible(const eng::Ref<eng::GameObject>& object, bool visible);
/// Active in the scene.
bool IsVisible(const eng::Ref<eng::GameObject>& object);

/// Where a UI widget's pivot stood in the last layout, in the local units of another UI object
/// (both need a RectTransform under a canvas); false when either was not laid out yet.
bool CanvasPoint(const eng::GameObject* widget, const eng::GameObject* space, eng::Vec2& point);

}  // namespace game::widgets
