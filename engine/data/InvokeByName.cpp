/*
 * Turns a method name into a delayed call in two steps: the lookup runs at once, so a wrong name
 * is logged and answered with false at the call, and only a found method's record is captured by
 * the timer set under that name.
 */
#include "engine/data/InvokeByName.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/NameSuggest.h"
#include "engine/data/Registry.h"

namespace eng {

namespace {
// Methods that take an argument are passed over, so a name registered only with a parameter ends
// in the same error as an unknown one.
const MethodInfo* FindCallable(Component* component, std::string_view method) {
    const ClassInfo* info = Registry::Of(component);
    if (info)
        for (const MethodInfo* m : info->FindMethods(method))
            if (m->arg == ArgKind::None) return m;
    std::string where = component->gameObject() ? component->gameObject()->Path() + ": " : "";
    LogError(where + Registry::NameOf(component) + " has no method " + std::string(method) + "() to invoke" +
             (info ? SuggestName(method, info->MethodNames()) : std::string("; the class is not registered")));
    return nullptr;
}
}  // namespace

bool InvokeByName(Component* component, std::string_view method, float delay) {
    const MethodInfo* m = FindCallable(component, method);
    if (!m) return false;
    component->Invoke(
        std::string(method), [component, m] { m->call(component, {}); }, delay);
    return true;
}

bool InvokeRepeatingByName(Component* component, std::string_view method, float delay, float rate) {
    const MethodInfo* m = FindCallable(component, method);
    if (!m) return false;
    component->InvokeRepeating(
        std::string(method), [component, m] { m->call(component, {}); }, delay, rate);
    return true;
}

}  // namespace eng
