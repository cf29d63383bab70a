/*
 * Converts field values between JSON and engine types, from plain numbers and text up to
 * references and lists of actions. A reader returns true once the value is stored; otherwise it
 * returns false, with the fault reported through the ReadContext. Compound values are built in
 * locals and stored only when complete, so a faulty one keeps its previous value. Nested entries
 * are wrapped in Push and Pop on the context, which must stay balanced for errors to point at the
 * right place.
 */
#include "engine/data/FieldCodec.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

#include "engine/core/Layers.h"
#include "engine/data/Enums.h"
#include "engine/data/JsonDocument.h"
#include "engine/data/NameSuggest.h"
#include "engine/data/Registry.h"

namespace eng::fieldio {

bool ReadBool(const JsonValue& j, bool& out, ReadContext& ctx) {
    if (!j.is_boolean()) {
        ctx.Error("expected true or false, got " + ReadContext::Describe(j));
        return false;
    }
    out = j.AsBool();
    return true;
}

bool ReadInt(const JsonValue& j, int& out, ReadContext& ctx) {
    // A double holds each int exactly, so one range test serves signed, unsigned and whole float
    // input. Larger 64-bit values may be rounded here, but never back into the int range.
    double v = 0;
    if (j.is_number_integer()) {
        v = j.is_number_unsigned() ? static_cast<double>(j.AsUint()) : static_cast<double>(j.AsInt());
    } else if (j.is_number_float() && std::floor(j.AsDouble()) == j.AsDouble()) {
        v = j.AsDouble();  // 3.0 is an integer that an editor wrote as a float
    } else {
        ctx.Error("expected an integer, got " + ReadContext::Describe(j));
        return false;
    }
    // An infinity passes the whole-number test above, because floor leaves it unchanged. It is
    // stopped here, before a cast whose result would be undefined.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        ctx.Error("integer " + j.Dump() + " is out of range");
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

bool ReadFloat(const JsonValue& j, float& out, ReadContext& ctx) {
    if (!j.is_number()) {
        ctx.Error("expected a number, got " + ReadContext::Describe(j));
        return false;
    }
    // A number past the float range would silently become infinity.
    if (double d = j.AsDouble(); !std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
        ctx.Error("number " + j.Dump() + " is out of range");
        return false;
    }
    out = j.AsFloat();
    return true;
}

bool ReadText(const JsonValue& j, std::string& out, ReadContext& ctx) {
    if (!j.is_string()) {
        ctx.Error("expected text, got " + ReadContext::Describe(j));
        return false;
    }
    out = j.AsStdString();
    return true;
}

namespace {
// Reads an array of least to most numbers into out, which needs room for most of them. Elements
// the array lacks keep what the caller put there, which is how defaults for optional components
// work. A number out of range can leave out partly written, so callers pass a scratch buffer and
// copy it only on success.
bool ReadNumbers(const JsonValue& j, size_t least, size_t most, float* out, const char* shape, ReadContext& ctx) {
    bool ok = j.is_array() && j.size() >= least && j.size() <= most &&
              std::all_of(j.begin(), j.end(), [](const JsonValue& v) { return v.is_number(); });
    if (!ok) {
        ctx.Error(std::string("expected ") + shape + ", got " + ReadContext::Describe(j));
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        if (double d = j[i].AsDouble(); !std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
            ctx.Error("number " + j[i].Dump() + " is out of range");
            return false;
        }
        out[i] = j[i].AsFloat();
    }
    return true;
}

// Gives 0 to 15, or -1 for a character that is not a hex digit, so the same function serves to
// validate a colour string and to decode it.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool ReadVec2(const JsonValue& j, Vec2& out, ReadContext& ctx) {
    float v[2] = {0, 0};
    if (!ReadNumbers(j, 2, 2, v, "[x, y]", ctx)) return false;
    out = {v[0], v[1]};
    return true;
}

bool ReadVec3(const JsonValue& j, Vec3& out, ReadContext& ctx) {
    // The third zero is the z that a two-number array ends up with.
    float v[3] = {0, 0, 0};
    if (!ReadNumbers(j, 2, 3, v, "[x, y] or [x, y, z]", ctx)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

bool ReadColor(const JsonValue& j, Color& out, ReadContext& ctx) {
    if (j.is_string()) {
        std::string_view s = j.AsString();
        bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                  std::all_of(s.begin() + 1, s.end(), [](char c) { return HexDigit(c) >= 0; });
        if (!ok) {
            ctx.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + ReadContext::Describe(j));
            return false;
        }
        // Two hex digits form a byte that is scaled to 0..1: "80" is 8 * 16 + 0 = 128, and 128 /
        // 255 is about 0.502. The length and digit checks above guarantee that both positions
        // exist and decode.
        auto channel = [&](size_t at) { return (HexDigit(s[at]) * 16 + HexDigit(s[at + 1])) / 255.0f; };
        out = {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
        return true;
    }
    // Alpha starts at 1, so [r, g, b] is opaque, like "#RRGGBB". Array channels are taken as
    // written, without clamping to 0..1.
    float v[4] = {1, 1, 1, 1};
    if (!ReadNumbers(j, 3, 4, v, "a colour [r, g, b], [r, g, b, a] or \"#RRGGBB\"", ctx)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

// Numbers rather than hex text keep the channels from being rounded to 8 bits and preserve values
// outside 0..1.
Json WriteColor(const Color& c) {
    return Json::array({c.r, c.g, c.b, c.a});
}

// Layers without a name are left out, so suggestions offer only names that content can write.
std::vector<std::string> LayerNames() {
    std::vector<std::string> names;
    for (std::string_view n : Layers::Names())
        if (!n.empty()) names.emplace_back(n);
    return names;
}

namespace {
// Adds one layer's bit to mask and keeps the bits of earlier entries: layer 3 adds 1 << 3 = 8.
bool ReadOneLayer(const JsonValue& j, uint32_t& mask, ReadContext& ctx) {
    if (j.is_number_integer()) {
        int64_t layer = j.AsInt();
        // This test must come before the shift, since shifting a 32-bit value by a negative count
        // or by 32 or more is undefined.
        if (layer < 0 || layer >= Layers::COUNT) {
            ctx.Error("layer " + j.Dump() + " is out of range 0..31");
            return false;
        }
        mask |= 1u << layer;
        return true;
    }
    if (j.is_string()) {
        std::string_view name = j.AsString();
        int layer = Layers::NameToLayer(name);
        if (layer < 0) {
            ctx.Error("unknown layer \"" + std::string(name) + "\"" + SuggestName(name, LayerNames()));
            return false;
        }
        mask |= 1u << layer;
        return true;
    }
    ctx.Error("expected a layer name or number, got " + ReadContext::Describe(j));
    return false;
}
}  // namespace

bool ReadLayerMask(const JsonValue& j, LayerMask& out, ReadContext& ctx) {
    // A bare number is the mask itself; numbers inside a list are layer indices.
    if (j.is_number_integer()) {
        // The conditional operator binds more loosely than ||, so both comparisons after the colon
        // form the test for signed values. Accepted masks run from -1 to 4294967295.
        if (j.is_number_unsigned() ? j.AsUint() > 0xffffffffu : j.AsInt() < -1 || j.AsInt() > 0xffffffffll) {
            ctx.Error("layer mask " + j.Dump() + " does not fit in 32 bits");
            return false;
        }
        out = static_cast<uint32_t>(j.AsInt());  // -1 is "every layer"
        return true;
    }
    // These two words are matched before layer names and only for a bare string; inside a list
    // they would be looked up as ordinary layer names. Any other string goes on to the
    // single-layer case at the end.
    if (j.is_string()) {
        std::string_view s = j.AsString();
        if (s == "Everything") {
            out = 0xffffffffu;
            return true;
        }
        if (s == "Nothing") {
            out = 0u;
            return true;
        }
    }
    uint32_t mask = 0;
    if (j.is_array()) {
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) {
            ctx.Push(i);
            // ReadOneLayer stands before the && so that it runs for each entry, and one pass
            // reports all the bad ones.
            ok = ReadOneLayer(j[i], mask, ctx) && ok;
            ctx.Pop();
        }
        // The mask is stored only if each entry was good. An empty list is valid and gives 0.
        if (ok) out = mask;
        return ok;
    }
    if (!j.is_string()) {
        ctx.Error("expected a layer mask (a number, a layer name or a list of them), got " + ReadContext::Describe(j));
        return false;
    }
    if (!ReadOneLayer(j, mask, ctx)) return false;
    out = mask;
    return true;
}

Json WriteLayerMask(const LayerMask& m) {
    if (m.value == 0xffffffffu) return "Everything";
    Json names = Json::array();
    for (int l = 0; l < Layers::COUNT; ++l) {
        if (!m.Contains(l)) continue;
        std::string_view name = Layers::LayerToName(l);
        // One set bit without a name turns the whole mask into a number, because a list of names
        // would lose that bit. With layers 0 and 2 set, the result is a list of two names if both
        // are named, but 5 if layer 2 is not.
        if (name.empty()) return m.value;
        names.push_back(std::string(name));
    }
    return names;
}

bool ReadEnum(const JsonValue& j, std::type_index type, int64_t& out, ReadContext& ctx) {
    const Enums::Table* table = Enums::Find(type);
    if (j.is_number_integer()) {
        // A number is taken without looking it up in the table, so values that have no registered
        // name are accepted.
        out = j.AsInt();
        return true;
    }
    if (j.is_string()) {
        std::string_view name = j.AsString();
        if (!table) {
            ctx.Error("this enumeration has no named values; write its number, not " + ReadContext::Describe(j));
            return false;
        }
        for (auto& [n, v] : table->values) {
            if (n == name) {
                out = v;
                return true;
            }
        }
        std::vector<std::string> names;
        for (auto& [n, v] : table->values) names.push_back(n);
        ctx.Error("unknown " + table->typeName + " value \"" + std::string(name) + "\"" + SuggestName(name, names));
        return false;
    }
    ctx.Error("expected " + EnumTypeName(type) + " as a name or a number, got " + ReadContext::Describe(j));
    return false;
}

Json WriteEnum(std::type_index type, int64_t value) {
    // If several names share a value, the first one registered is written. A value without a name
    // is written as its number, which ReadEnum accepts as well.
    if (const Enums::Table* table = Enums::Find(type))
        for (auto& [n, v] : table->values)
            if (v == value) return n;
    return value;
}

std::string EnumTypeName(std::type_index type) {
    const Enums::Table* table = Enums::Find(type);
    return table ? table->typeName : "enum";
}

std::string ComponentTypeName(std::type_index type) {
    if (const ClassInfo* info = Registry::Find(type)) return info->name();
    // An unregistered type falls back to its C++ name. The demangler returns a buffer from malloc,
    // so the pointer must release it with free; if demangling fails, the raw type name is used.
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string out = status == 0 && name ? name.get() : type.name();
    size_t colons = out.rfind("::");
    // Everything up to the last "::" is dropped, so "eng::Transform" becomes "Transform".
    return colons == std::string::npos ? out : out.substr(colons + 2);
}

bool ReadObject(const JsonValue& j, GameObject*& out, ReadContext& ctx) {
    // An explicit null is a valid value that clears the reference, not a fault.
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    std::string path, type;
    if (!ctx.ParseReference(j, path, type)) return false;
    if (!type.empty()) {
        ctx.Error("an object reference takes no \":" + type + "\"; write \"@" + path + "\"");
        return false;
    }
    // A failed lookup stores null in out as well as returning false, so a caller that wants to
    // keep its old value must read into a temporary.
    out = ctx.FindObject(path);
    return out != nullptr;
}

bool ReadComponent(const JsonValue& j, Component*& out, bool (*fits)(const Component*), std::string_view wanted,
                   ReadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    std::string path, type;
    if (!ctx.ParseReference(j, path, type)) return false;
    GameObject* o = ctx.FindObject(path);
    if (!o) return false;
    // The object is resolved first, then the component on it. The type written in the reference
    // and the fits test both go into that second lookup.
    out = ctx.FindComponent(o, path, type, fits, wanted);
    return out != nullptr;
}

// Null and an empty string both end as an empty name. Whether an asset of that name exists is not
// checked here.
bool ReadAssetName(const JsonValue& j, std::string& name, ReadContext& ctx) {
    if (j.is_null()) {
        name.clear();
        return true;
    }
    if (!j.is_string()) {
        ctx.Error("expected an asset name, got " + ReadContext::Describe(j));
        return false;
    }
    name = j.AsStdString();
    return true;
}

namespace {
// Used only for spelling suggestions; the keys actually accepted are those compared in ReadAction,
// so the two must be changed together.
const std::vector<std::string> ACTION_KEYS = {"target", "component", "call", "arg"};

// Stands in as the test for a bound method that has no acceptsComponent of its own.
bool AnyComponent(const Component*) {
    return true;
}

// Reads one entry; false (with errors) when it cannot be bound.
bool ReadAction(const JsonValue& j, ActionCall& call, ReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("expected an action {\"target\": \"@path\", \"call\": \"Method\"}, got " + ReadContext::Describe(j));
        return false;
    }
    // Becomes false for faults that need not end the reading, such as an unknown key, so that
    // later faults in the same entry are reported too.
    bool ok = true;
    // Values are collected before they are interpreted, because the target must be known before
    // the call can be bound, whatever order the keys have in the file.
    const JsonValue *targetValue = nullptr, *callValue = nullptr, *componentValue = nullptr, *arg = nullptr;
    for (const JsonMember& m : Members(j)) {
        if (m.key == "target") {
            targetValue = &m.value;
        } else if (m.key == "call") {
            callValue = &m.value;
        } else if (m.key == "component") {
            componentValue = &m.value;
        } else if (m.key == "arg") {
            arg = &m.value;
        } else {
            ctx.ErrorAt(m.key, "unknown action key \"" + std::string(m.key) + "\"" + SuggestName(m.key, ACTION_KEYS));
            ok = false;
        }
    }
    if (!targetValue || !callValue) {
        ctx.Error("an action needs \"target\" and \"call\"");
        return false;
    }
    if (!callValue->is_string()) {
        ctx.ErrorAt("call", "expected a method name, got " + ReadContext::Describe(*callValue));
        return false;
    }
    std::string path, type;
    ctx.Push("target");
    GameObject* target = ctx.ParseReference(*targetValue, path, type) ? ctx.FindObject(path) : nullptr;
    // Popped before the null test, so the early return leaves the context's path balanced.
    ctx.Pop();
    if (!target) return false;
    if (componentValue) {
        if (!componentValue->is_string()) {
            ctx.ErrorAt("component", "expected a component type name, got " + ReadContext::Describe(*componentValue));
            return false;
        }
        // An explicit "component" key overrides a type given in the target reference itself.
        type = componentValue->AsStdString();
    }

    // The kinds of argument the given value can be, best first.
    static constexpr ArgKind NONE[] = {ArgKind::None}, BOOL[] = {ArgKind::Bool},
                             INTEGER[] = {ArgKind::Int, ArgKind::Float}, NUMBER[] = {ArgKind::Float},
                             REFERENCE[] = {ArgKind::Object, ArgKind::Component, ArgKind::Text},
                             TEXT[] = {ArgKind::Text}, NOTHING[] = {ArgKind::Object, ArgKind::Component};
    // An integer such as 3 can serve a method taking int or one taking float, with int listed
    // first. Text starting with "@" lists object and component before plain text, so a method
    // taking text can still receive it. With no "arg" key, only methods without a parameter
    // qualify.
    std::span<const ArgKind> accepted;
    if (!arg) {
        accepted = NONE;
    } else if (arg->is_boolean()) {
        accepted = BOOL;
    } else if (arg->is_number_integer()) {
        accepted = INTEGER;
    } else if (arg->is_number()) {
        // substr is well defined on an empty string, where reading the first character would not
        // be.
        accepted = NUMBER;
    } else if (arg->is_string() && arg->AsString().substr(0, 1) == "@") {
        accepted = REFERENCE;
    } else if (arg->is_string()) {
        accepted = TEXT;
    } else if (arg->is_null()) {
        accepted = NOTHING;
    } else {
        ctx.ErrorAt(
            "arg", "an action's argument is a bool, a number, text or a reference, not " + ReadContext::Describe(*arg));
        return false;
    }
    // Bind is not handed the method name separately, so it has to be in call before the next line.
    // An empty reason means that binding succeeded.
    call.method = callValue->AsStdString();
    std::string reason = ActionList::Bind(call, target, type, accepted);
    if (!reason.empty()) {
        ctx.ErrorAt("call", reason);
        return false;
    }
    // Bool is the fallback for a call that was accepted without bound being set. The Component
    // case is therefore reached only through a real bound method and can use the pointer
    // unchecked.
    ArgKind kind = call.bound ? call.bound->arg : ArgKind::Bool;
    if (!arg) return ok;
    ctx.Push("arg");
    switch (kind) {
        case ArgKind::None: break;
        case ArgKind::Bool: call.arg = arg->AsBool(); break;
        case ArgKind::Int: {
            int v = 0;
            // Being an integer was enough to choose an int method, but the value may still not
            // fit: 3000000000 gets this far and is refused by ReadInt.
            ok = ReadInt(*arg, v, ctx) && ok;
            call.arg = v;
            break;
        }
        case ArgKind::Float: call.arg = arg->AsFloat(); break;
        case ArgKind::Text: call.arg = arg->AsStdString(); break;
        case ArgKind::Object: {
            GameObject* o = nullptr;
            ok = ReadObject(*arg, o, ctx) && ok;
            // A null argument still stores an empty reference, which keeps it distinct from a call
            // with no argument at all.
            call.arg = Ref<GameObject>(o);
            break;
        }
        case ArgKind::Component: {
            Component* c = nullptr;
            // The method's own test narrows the lookup to components its parameter type can hold.
            auto fits = call.bound->acceptsComponent ? call.bound->acceptsComponent : &AnyComponent;
            ok = ReadComponent(*arg, c, fits, ComponentTypeName(call.bound->componentTypeIndex), ctx) && ok;
            call.arg = Ref<Component>(c);
            break;
        }
    }
    // Each case leaves the switch with break to reach this line; returning from inside would leave
    // "arg" on the context's path.
    ctx.Pop();
    return ok;
}
}  // namespace

bool ReadActionList(const JsonValue& j, ActionList& out, ReadContext& ctx) {
    // Null counts as success but leaves the existing list as it was. Clearing it takes an empty
    // array.
    if (j.is_null()) return true;
    if (!j.is_array()) {
        ctx.Error("expected a list of actions, got " + ReadContext::Describe(j));
        return false;
    }
    // Entries gather in a local list that replaces out only if all of them were read. After a bad
    // entry the loop goes on, to report the faults in the rest.
    ActionList list;
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
        ctx.Push(i);
        ActionCall call;
        if (ReadAction(j[i], call, ctx)) {
            list.calls().push_back(std::move(call));
        } else {
            ok = false;
        }
        ctx.Pop();
    }
    if (ok) out = std::move(list);
    return ok;
}

Json WriteActionList(const ActionList& list, const WriteContext& ctx) {
    Json out = Json::array();
    for (const ActionCall& call : list.calls()) {
        Json entry = Json::object();
        entry["target"] = call.target ? Json(ctx.Reference(call.target.Get())) : Json(nullptr);
        if (!call.componentType.empty()) entry["component"] = call.componentType;
        entry["call"] = call.method;
        // The argument is written by the type it holds: references as paths, or null when empty,
        // and plain values as they are. A call without an argument matches no branch and gets no
        // "arg" key, which ReadAction takes as a method without a parameter.
        std::visit(
            [&](const auto& a) {
                using A = std::decay_t<decltype(a)>;
                if constexpr (std::is_same_v<A, Ref<GameObject>>) {
                    entry["arg"] = a ? Json(ctx.Reference(a.Get())) : Json(nullptr);
                } else if constexpr (std::is_same_v<A, Ref<Component>>) {
                    // A component's reference is made from its owning object and the component
                    // itself; the test on a must come first because its owner is read through it.
                    entry["arg"] = a ? Json(ctx.Reference(a->gameObject(), a.Get())) : Json(nullptr);
                } else if constexpr (!std::is_same_v<A, std::monostate>) {
                    entry["arg"] = a;
                }
            },
            call.arg);
        out.push_back(std::move(entry));
    }
    return out;
}

void CopyActionList(const ActionList& from, ActionList& to, const CloneContext& ctx) {
    std::vector<ActionCall>& calls = to.calls();
    // The whole calls are copied first, then only their references are adjusted. An action aimed
    // at an object inside the cloned subtree ends up on that object's copy, while one aimed
    // outside it keeps its target.
    calls = from.calls();
    for (ActionCall& call : calls) {
        call.target = ctx.Remap(call.target);
        call.component = ctx.Remap(call.component);
        // get_if gives null unless the argument holds that kind of reference, so numbers, text and
        // absent arguments stay as copied.
        if (auto* o = std::get_if<Ref<GameObject>>(&call.arg)) *o = ctx.Remap(*o);
        if (auto* c = std::get_if<Ref<Component>>(&call.arg)) *c = ctx.Remap(*c);
    }
}

}  // namespace eng::fieldio
