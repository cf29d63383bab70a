/*
 * Gives one way to read and write a component's colour or fill without knowing its concrete class,
 * by trying casts in turn. The colour getter and setter walk the same chain of types, so a type
 * added to one belongs in the other too. FindColorTarget uses the getter as its test for having a
 * colour.
 */
#include "engine/anim/AnimTargets.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace eng {

bool GetTargetColor(const Component* target, Color& color) {
    if (auto* s = dynamic_cast<const SpriteRenderer*>(target)) {
        color = s->color;
    } else if (auto* t = dynamic_cast<const TextRenderer*>(target)) {
        color = t->color;
    } else if (auto* g = dynamic_cast<const ui::Graphic*>(target)) {
        color = g->color;
    } else if (auto* group = dynamic_cast<const ui::CanvasGroup*>(target)) {
        // White stands in for the tint a group lacks; only the alpha means something.
        color = {1, 1, 1, group->alpha};
    } else {
        // A null target ends here too, since every cast of null fails; color is then untouched.
        return false;
    }
    return true;
}

bool SetTargetColor(Component* target, const Color& color) {
    if (auto* s = dynamic_cast<SpriteRenderer*>(target)) {
        s->color = color;
    } else if (auto* t = dynamic_cast<TextRenderer*>(target)) {
        t->color = color;
    } else if (auto* g = dynamic_cast<ui::Graphic*>(target)) {
        g->color = color;
    } else if (auto* group = dynamic_cast<ui::CanvasGroup*>(target)) {
        // Clamped because an overshooting ease can pass 1: 1.2 is stored as 1.
        group->alpha = Clamp01(color.a);
    } else {
        return false;
    }
    return true;
}

bool GetTargetFill(const Component* target, float& fill) {
    auto* image = dynamic_cast<const ui::Image*>(target);
    if (!image) return false;
    fill = image->fillAmount;
    return true;
}

bool SetTargetFill(Component* target, float fill) {
    auto* image = dynamic_cast<ui::Image*>(target);
    if (!image) return false;
    image->fillAmount = Clamp01(fill);
    return true;
}

Component* FindColorTarget(const GameObject* object) {
    if (!object) return nullptr;
    Color ignored;
    for (auto& c : object->components())
        if (GetTargetColor(c.get(), ignored)) return c.get();
    return nullptr;
}

}  // namespace eng
