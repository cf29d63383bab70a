#pragma once
// A method that data may call by name: from an action list, or by Invoke after a delay. It takes
// no argument or one bool, int, float, text, object or component; what it returns is ignored.

#include <cstdint>
#include <functional>
#include <string>
#include <typeindex>
#include <variant>

#include "engine/core/GameObject.h"

namespace eng {

/// The kinds of argument a data-callable method can take.
enum class ArgKind : uint8_t { None, Bool, Int, Float, Text, Object, Component };

/// An argument as stored in an action list; objects and components are held by Ref.
using ActionArg = std::variant<std::monostate, bool, int, float, std::string, Ref<GameObject>, Ref<Component>>;

/// "float", "GameObject", "DoorCtrl": the argument kind as written in messages.
std::string ArgKindName(ArgKind kind);

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    /// For component arguments: the parameter's type and a test that a component fits it.
    std::type_index componentTypeIndex = typeid(void);
    bool (*acceptsComponent)(const Component*) = nullptr;
    /// Calls the method on self (which is of the registered class) with arg of the kind above.
    std::function<void(Component* self, const ActionArg& arg)> call;

    /// "SetSpeed(float)": the signature for messages and dumps.
    std::string Signature() const;
};

}  // namespace eng
