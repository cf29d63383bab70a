#include "engine/anim/AnimTargets.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

namespace eng {

bool GetTargetColor(const Component* target, Color& color) {
    if (auto* s = dynamic_cast<const SpriteRenderer*>(target)) {
        color = s->color;
    } else if (auto* t = dynamic_cast<const TextRenderer*>(target)) {
        color = t->color;
    } else {
        return false;
    }
    return true;
}

bool SetTargetColor(Component* target, const Color& color) {
    if (auto* s = dynamic_cast<SpriteRenderer*>(target)) {
        s->color = color;
    } else if (auto* t = dynamic_cast<TextRenderer*>(target)) {
        t->color = color;
    } else {
        return false;
    }
    return true;
}

bool GetTargetFill(const Component*, float&) {
    return false;
}

bool SetTargetFill(Component*, float) {
    return false;
}

Component* FindColorTarget(const GameObject* object) {
    if (!object) return nullptr;
    Color ignored;
    for (auto& c : object->components())
        if (GetTargetColor(c.get(), ignored)) return c.get();
    return nullptr;
}

}  // namespace eng
