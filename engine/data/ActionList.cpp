/*
 * Binds calls given by method name to registered methods and runs the resulting list. Add works
 * out which argument kinds a C++ value can serve as, Bind uses them to find a component and method
 * through Registry, and Invoke then calls through the stored pointer without looking up names.
 * Bind and Add answer with text: empty for success, otherwise the reason. An entry has to pass
 * Bind before it is invoked, because Invoke takes one without a bound method for the object's own
 * SetActive.
 */
#include "engine/data/ActionList.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/NameSuggest.h"
#include "engine/data/Registry.h"

namespace eng {

void ActionList::Invoke() const {
    // A call may destroy the list's owner or change the list: work on copies.
    std::vector<ActionCall> calls = calls_;
    std::vector<std::function<void()>> listeners = listeners_;
    for (const ActionCall& call : calls) {
        // Looked up per entry, since an earlier call in this same run may have destroyed the
        // target.
        GameObject* target = call.target.Get();
        if (!target) {
            Log("action list: skipped " + call.method + ": its target was destroyed");
            continue;
        }
        if (!call.bound) {
            // An argument that is not a bool would deactivate the object; Bind prevents this by
            // accepting SetActive only with a bool.
            target->SetActive(std::holds_alternative<bool>(call.arg) && std::get<bool>(call.arg));
            continue;
        }
        Component* c = call.component.Get();
        // The component can be gone while its object still lives. Only this entry is skipped;
        // later entries and the listeners still run.
        if (!c) {
            Log("action list: skipped " + target->Path() + " " + call.method + ": its component was destroyed");
            continue;
        }
        call.bound->call(c, call.arg);
    }
    // Invoking an empty std::function throws, so empty listeners are passed over.
    for (auto& fn : listeners)
        if (fn) fn();
}

namespace {
bool Accepts(std::span<const ArgKind> accepted, ArgKind kind) {
    return std::find(accepted.begin(), accepted.end(), kind) != accepted.end();
}

// The method of that name on info whose argument fits best, or nullptr.
const MethodInfo* Pick(const ClassInfo* info, const std::string& method, std::span<const ArgKind> accepted) {
    // The kinds form the outer loop, so their order decides between overloads: for an int,
    // accepted as Int then Float, an Int method wins however the methods were registered.
    for (ArgKind kind : accepted)
        if (const MethodInfo* m = info->FindMethod(method, kind)) return m;
    return nullptr;
}

std::string Given(std::span<const ArgKind> accepted) {
    if (accepted.empty() || accepted[0] == ArgKind::None) return "no argument";
    if (accepted[0] == ArgKind::Object) return "a reference";
    // Names only the best kind, so an int that could also have served as a float is reported as
    // the first of the two.
    return "a " + ArgKindName(accepted[0]) + " argument";
}

std::string Signatures(const std::vector<const MethodInfo*>& methods) {
    std::string out;
    for (const MethodInfo* m : methods) out += (out.empty() ? "" : " or ") + m->Signature();
    return out;
}
}  // namespace

std::string ActionList::Bind(ActionCall& call, GameObject* target, std::string_view componentType,
                             std::span<const ArgKind> accepted) {
    call.target = target;
    call.componentType = std::string(componentType);
    // Clears an earlier binding, so a failed rebind leaves no stale component or method behind.
    call.component.Reset();
    call.bound = nullptr;
    if (!target) return "the target is missing";

    // Without a component type, SetActive means the object itself and bound stays null. A
    // component's own method of that name is reached only by giving its type.
    if (componentType.empty() && call.method == "SetActive") {
        if (!Accepts(accepted, ArgKind::Bool)) return "SetActive takes a bool argument, given " + Given(accepted);
        return "";
    }
    if (!componentType.empty()) {
        const ClassInfo* info = Registry::Find(componentType);
        if (!info) {
            return "unknown component type \"" + std::string(componentType) + "\"" +
                   SuggestName(componentType, Registry::Names());
        }
        Component* found = nullptr;
        for (auto& c : target->components()) {
            // The type may be a base class. The first match in component order is final: if it
            // lacks the method, later matches are not tried.
            if (info->IsInstance(c.get())) {
                found = c.get();
                break;
            }
        }
        if (!found) return target->name() + " has no " + std::string(componentType);
        // The method is looked up on the component's actual class, so one that only the derived
        // class registers is found too. The named type serves when the actual class is not
        // registered.
        const ClassInfo* own = Registry::Of(found);
        if (!own) own = info;
        if (const MethodInfo* m = Pick(own, call.method, accepted)) {
            call.component = found;
            call.bound = m;
            return "";
        }
        // Tells a method that exists with other arguments from a name that does not exist, for a
        // more useful message.
        std::vector<const MethodInfo*> named = own->FindMethods(call.method);
        if (!named.empty()) return "wrong argument: " + Signatures(named) + " is given " + Given(accepted);
        return "unknown method \"" + call.method + "\" on " + std::string(componentType) +
               SuggestName(call.method, own->MethodNames());
    }

    // No type given: the first component that has the method.
    std::vector<const MethodInfo*> named;
    // SetActive belongs to no component, so it is added by hand to be offered as a suggestion.
    std::vector<std::string> known = {"SetActive"};
    for (auto& c : target->components()) {
        const ClassInfo* info = Registry::Of(c.get());
        if (!info) continue;
        // Component order comes before fit: given an int, a Float method on the first component
        // beats an Int method on the second.
        if (const MethodInfo* m = Pick(info, call.method, accepted)) {
            call.component = c.get();
            call.bound = m;
            return "";
        }
        for (const MethodInfo* m : info->FindMethods(call.method)) named.push_back(m);
        for (std::string& n : info->MethodNames()) known.push_back(std::move(n));
    }
    if (!named.empty()) return "wrong argument: " + Signatures(named) + " is given " + Given(accepted);
    return "unknown method \"" + call.method + "\" on " + target->name() + SuggestName(call.method, known);
}

std::string ActionList::Add(GameObject* target, std::string_view method, ActionArg arg,
                            std::string_view componentType) {
    ActionCall call;
    call.method = std::string(method);
    // Indexed by the variant's active alternative, so the rows must keep the order of the types in
    // ActionArg. Rows with one kind are padded to two, and the span's length cuts the padding off;
    // only row 2, int, uses both.
    static constexpr ArgKind BY_INDEX[][2] = {{ArgKind::None},     {ArgKind::Bool}, {ArgKind::Int, ArgKind::Float},
                                              {ArgKind::Float},    {ArgKind::Text}, {ArgKind::Object},
                                              {ArgKind::Component}};
    std::span<const ArgKind> accepted(BY_INDEX[arg.index()], arg.index() == 2 ? 2 : 1);
    std::string reason = Bind(call, target, componentType, accepted);
    if (!reason.empty()) return reason;
    // Converted only after binding, so an Int overload still gets the int. If just a Float method
    // exists, 3 is stored as 3.0f, the type that method expects.
    if (call.bound && call.bound->arg == ArgKind::Float && std::holds_alternative<int>(arg))
        arg = static_cast<float>(std::get<int>(arg));
    // The kind only says "some component"; this checks the actual type. An empty reference is let
    // through.
    if (call.bound && call.bound->arg == ArgKind::Component && call.bound->acceptsComponent &&
        !call.bound->acceptsComponent(std::get<Ref<Component>>(arg).Get()) && std::get<Ref<Component>>(arg))
        return "wrong argument: " + call.bound->Signature() + " is given another component type";
    call.arg = std::move(arg);
    calls_.push_back(std::move(call));
    return "";
}

}  // namespace eng
