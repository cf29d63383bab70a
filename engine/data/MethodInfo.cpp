/*
 * Turns the argument kind of a data-callable method into text for messages; Signature names the
 * concrete type for component arguments and leaves the other kinds to ArgKindName.
 */
#include "engine/data/MethodInfo.h"

#include "engine/data/FieldCodec.h"

namespace eng {

std::string ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "no argument";
        case ArgKind::Bool: return "bool";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::Text: return "text";
        case ArgKind::Object: return "GameObject";
        case ArgKind::Component: return "component";
    }
    // Reached only by a value outside the enum, since each ArgKind has its case.
    return "?";
}

std::string MethodInfo::Signature() const {
    if (arg == ArgKind::None) return name + "()";
    if (arg == ArgKind::Component) return name + "(" + fieldio::ComponentTypeName(componentTypeIndex) + ")";
    return name + "(" + ArgKindName(arg) + ")";
}

}  // namespace eng
