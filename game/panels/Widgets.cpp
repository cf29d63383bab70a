/*
 * Lets screens handle interface widgets and world renderers through the same calls. A reference
 * holds a plain component, and the functions that depend on its kind find it by dynamic_cast,
 * trying the interface class first and the world class second. A cast of a null pointer gives
 * null, so an unset reference falls through both branches just as an unsuitable component does.
 * The getters then return a neutral value such as an empty string, zero or white.
 */
#include "game/panels/Widgets.h"

#include "engine/anim/AnimTargets.h"
#include "engine/data/Localization.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game::widgets {

void SetText(const TextRef& text, const std::string& value) {
    if (auto* t = dynamic_cast<eng::ui::Text*>(text.Get()))
        t->text = value;
    else if (auto* w = dynamic_cast<eng::TextRenderer*>(text.Get()))
        w->text = value;
}

void SetLocalizedText(const TextRef& text, const std::string& value) {
    if (auto* t = dynamic_cast<eng::ui::Text*>(text.Get())) {
        t->font.clear();  // the current language's font
        t->text = value;
    } else if (auto* w = dynamic_cast<eng::TextRenderer*>(text.Get())) {
        // A world text is given the font by name at the time of the call, where the interface text
        // above only has its own choice cleared.
        w->font = eng::Localization::DefaultFont();
        w->text = value;
    }
}

std::string GetText(const TextRef& text) {
    if (auto* t = dynamic_cast<eng::ui::Text*>(text.Get())) return t->text;
    if (auto* w = dynamic_cast<eng::TextRenderer*>(text.Get())) return w->text;
    return "";
}

void SetSprite(const ImageRef& image, const SpriteRef& sprite, bool nativeSize) {
    // An unset sprite keeps the picture already shown; this call cannot be used to blank a widget.
    if (!sprite) return;
    if (auto* i = dynamic_cast<eng::ui::Image*>(image.Get())) {
        i->SetSprite(sprite.shared());
        if (nativeSize) i->SetNativeSize();
    } else if (auto* r = dynamic_cast<eng::SpriteRenderer*>(image.Get())) {
        r->SetSprite(sprite.shared());
        if (nativeSize) r->size = sprite->size();
    }
}

std::string SpriteName(const ImageRef& image) {
    // An interface image without a sprite answers "" here and is not tried as a renderer.
    if (auto* i = dynamic_cast<eng::ui::Image*>(image.Get())) return i->activeSprite() ? i->activeSprite()->name() : "";
    if (auto* r = dynamic_cast<eng::SpriteRenderer*>(image.Get()))
        if (r->sprite()) return r->sprite()->name();
    return "";
}

void SetFill(const ImageRef& image, float amount) {
    if (auto* c = image.Get()) eng::SetTargetFill(c, amount);
}

float GetFill(const ImageRef& image) {
    // Stays 0 when the reference is unset, so an absent bar reads as empty.
    float fill = 0;
    if (auto* c = image.Get()) eng::GetTargetFill(c, fill);
    return fill;
}

void SetColor(const ImageRef& image, eng::Color color) {
    if (auto* c = image.Get()) eng::SetTargetColor(c, color);
}

eng::Color GetColor(const ImageRef& image) {
    eng::Color color = eng::Color::White();
    if (auto* c = image.Get()) eng::GetTargetColor(c, color);
    return color;
}

eng::Transform* TransformOf(const eng::Ref<eng::Component>& widget) {
    auto* c = widget.Get();
    return c ? c->transform() : nullptr;
}

eng::GameObject* ObjectOf(const eng::Ref<eng::Component>& widget) {
    auto* c = widget.Get();
    return c ? c->gameObject() : nullptr;
}

// A Selectable has its own interactable flag; for another kind of component, enabling and
// disabling it takes that role.
void SetInteractable(const ButtonRef& button, bool interactable) {
    if (auto* b = dynamic_cast<eng::ui::Selectable*>(button.Get()))
        b->SetInteractable(interactable);
    else if (auto* c = button.Get())
        c->SetEnabled(interactable);
}

bool IsInteractable(const ButtonRef& button) {
    // Both conditions must hold, so a Selectable that has been disabled reads as not interactable
    // whatever its flag says.
    if (auto* b = dynamic_cast<eng::ui::Selectable*>(button.Get())) return b->IsInteractable() && b->enabled();
    auto* c = button.Get();
    return c && c->enabled();
}

void SetButtonSprites(const ButtonRef& button, const SpriteRef& normal, const SpriteRef& pressed) {
    if (auto* b = dynamic_cast<eng::ui::Selectable*>(button.Get())) {
        // Each picture is replaced only if it is given: passing normal alone leaves the pressed
        // one as it was.
        if (auto* g = dynamic_cast<eng::ui::Image*>(b->TargetGraphic()); g && normal) g->SetSprite(normal.shared());
        if (pressed) b->pressedSprite = pressed.shared();
        // Stops here even if the target graphic is not an image, so a Selectable never has a
        // renderer on its object changed instead.
        return;
    }
    // A plain button has a single picture, so pressed is not used; a missing renderer comes out as
    // an unset image, which SetSprite() ignores.
    if (eng::GameObject* o = ObjectOf(button)) SetSprite(o->GetComponent<eng::SpriteRenderer>(), normal);
}

// Panels animate with tweens (Panel's open and close motions); an authored animator's named
// states and triggers have nothing to drive yet.
void PlayState(const eng::Ref<eng::Component>&, const std::string&) {}
void SetTrigger(const eng::Ref<eng::Component>&, const std::string&) {}

ImageRef FirstImageIn(eng::GameObject* object) {
    if (!object) return nullptr;
    // The whole subtree is searched for an interface image first, so one deep below wins over a
    // SpriteRenderer on the object itself.
    if (auto* i = object->GetComponentInChildren<eng::ui::Image>(true)) return i;
    return object->GetComponentInChildren<eng::SpriteRenderer>(true);
}

void SetVisible(const eng::Ref<eng::GameObject>& object, bool visible) {
    if (auto* o = object.Get()) o->SetActive(visible);
}

// Asks about the whole hierarchy, while SetVisible() switches only the object itself: under an
// inactive parent this stays false after SetVisible(true).
bool IsVisible(const eng::Ref<eng::GameObject>& object) {
    auto* o = object.Get();
    return o && o->activeInHierarchy();
}

bool CanvasPoint(const eng::GameObject* widget, const eng::GameObject* space, eng::Vec2& point) {
    auto* from = widget ? widget->GetComponent<eng::ui::RectTransform>() : nullptr;
    auto* into = space ? space->GetComponent<eng::ui::RectTransform>() : nullptr;
    // Every failing case leaves point untouched, so the caller must look at the result before
    // using it.
    if (!from || !into || !from->frame().placed || !into->frame().placed) return false;
    // The two frames need not share a parent, so the point goes through screen space: the widget's
    // local origin to the screen, then into the other object's units.
    eng::Vec2 screen = from->frame().toScreen.Apply({0, 0});
    point = into->frame().ScreenToLocal(screen);
    return true;
}

}  // namespace game::widgets
