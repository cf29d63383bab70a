#include "engine/data/FieldCodec.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

#include "engine/core/Layers.h"
#include "engine/data/Enums.h"
#include "engine/data/NameSuggest.h"
#include "engine/data/Registry.h"

namespace eng::fieldio {

bool ReadBool(const Json& j, bool& out, ReadContext& ctx) {
    if (!j.is_boolean()) {
        ctx.Error("expected true or false, got " + ReadContext::Describe(j));
        return false;
    }
    out = j.get<bool>();
    return true;
}

bool ReadInt(const Json& j, int& out, ReadContext& ctx) {
    double v = 0;
    if (j.is_number_integer()) {
        v = j.is_number_unsigned() ? static_cast<double>(j.get<uint64_t>()) : static_cast<double>(j.get<int64_t>());
    } else if (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>()) {
        v = j.get<double>();  // 3.0 is an integer that an editor wrote as a float
    } else {
        ctx.Error("expected an integer, got " + ReadContext::Describe(j));
        return false;
    }
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        ctx.Error("integer " + j.dump() + " is out of range");
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

bool ReadFloat(const Json& j, float& out, ReadContext& ctx) {
    if (!j.is_number()) {
        ctx.Error("expected a number, got " + ReadContext::Describe(j));
        return false;
    }
    out = j.get<float>();
    return true;
}

bool ReadText(const Json& j, std::string& out, ReadContext& ctx) {
    if (!j.is_string()) {
        ctx.Error("expected text, got " + ReadContext::Describe(j));
        return false;
    }
    out = j.get<std::string>();
    return true;
}

namespace {
bool ReadNumbers(const Json& j, size_t least, size_t most, float* out, const char* shape, ReadContext& ctx) {
    bool ok = j.is_array() && j.size() >= least && j.size() <= most &&
              std::all_of(j.begin(), j.end(), [](const Json& v) { return v.is_number(); });
    if (!ok) {
        ctx.Error(std::string("expected ") + shape + ", got " + ReadContext::Describe(j));
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) out[i] = j[i].get<float>();
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool ReadVec2(const Json& j, Vec2& out, ReadContext& ctx) {
    float v[2] = {0, 0};
    if (!ReadNumbers(j, 2, 2, v, "[x, y]", ctx)) return false;
    out = {v[0], v[1]};
    return true;
}

bool ReadVec3(const Json& j, Vec3& out, ReadContext& ctx) {
    float v[3] = {0, 0, 0};
    if (!ReadNumbers(j, 2, 3, v, "[x, y] or [x, y, z]", ctx)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

bool ReadColor(const Json& j, Color& out, ReadContext& ctx) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                  std::all_of(s.begin() + 1, s.end(), [](char c) { return HexDigit(c) >= 0; });
        if (!ok) {
            ctx.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + ReadContext::Describe(j));
            return false;
        }
        auto channel = [&](size_t at) { return (HexDigit(s[at]) * 16 + HexDigit(s[at + 1])) / 255.0f; };
        out = {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
        return true;
    }
    float v[4] = {1, 1, 1, 1};
    if (!ReadNumbers(j, 3, 4, v, "a colour [r, g, b], [r, g, b, a] or \"#RRGGBB\"", ctx)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

Json WriteColor(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }

namespace {
std::vector<std::string> LayerNames() {
    std::vector<std::string> names;
    for (std::string_view n : Layers::Names())
        if (!n.empty()) names.emplace_back(n);
    return names;
}

bool ReadOneLayer(const Json& j, uint32_t& mask, ReadContext& ctx) {
    if (j.is_number_integer()) {
        int64_t layer = j.get<int64_t>();
        if (layer < 0 || layer >= Layers::COUNT) {
            ctx.Error("layer " + j.dump() + " is out of range 0..31");
            return false;
        }
        mask |= 1u << layer;
        return true;
    }
    if (j.is_string()) {
        const std::string& name = j.get_ref<const std::string&>();
        int layer = Layers::NameToLayer(name);
        if (layer < 0) {
            ctx.Error("unknown layer \"" + name + "\"" + SuggestName(name, LayerNames()));
            return false;
        }
        mask |= 1u << layer;
        return true;
    }
    ctx.Error("expected a layer name or number, got " + ReadContext::Describe(j));
    return false;
}
}  // namespace

bool ReadLayerMask(const Json& j, LayerMask& out, ReadContext& ctx) {
    // A bare number is the mask itself; numbers inside a list are layer indices.
    if (j.is_number_integer()) {
        if (j.is_number_unsigned() ? j.get<uint64_t>() > 0xffffffffu : j.get<int64_t>() < -1 || j.get<int64_t>() > 0xffffffffll) {
            ctx.Error("layer mask " + j.dump() + " does not fit in 32 bits");
            return false;
        }
        out = static_cast<uint32_t>(j.get<int64_t>());  // -1 is "every layer"
        return true;
    }
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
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
            ok = ReadOneLayer(j[i], mask, ctx) && ok;
            ctx.Pop();
        }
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
        if (name.empty()) return m.value;
        names.push_back(std::string(name));
    }
    return names;
}

bool ReadEnum(const Json& j, std::type_index type, int64_t& out, ReadContext& ctx) {
    const Enums::Table* table = Enums::Find(type);
    if (j.is_number_integer()) {
        out = j.get<int64_t>();
        return true;
    }
    if (j.is_string()) {
        const std::string& name = j.get_ref<const std::string&>();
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
        ctx.Error("unknown " + table->typeName + " value \"" + name + "\"" + SuggestName(name, names));
        return false;
    }
    ctx.Error("expected " + EnumTypeName(type) + " as a name or a number, got " + ReadContext::Describe(j));
    return false;
}

Json WriteEnum(std::type_index type, int64_t value) {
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
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string out = status == 0 && name ? name.get() : type.name();
    size_t colons = out.rfind("::");
    return colons == std::string::npos ? out : out.substr(colons + 2);
}

bool ReadObject(const Json& j, GameObject*& out, ReadContext& ctx) {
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
    out = ctx.FindObject(path);
    return out != nullptr;
}

bool ReadComponent(const Json& j, Component*& out, bool (*fits)(const Component*), std::string_view wanted,
                   ReadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    std::string path, type;
    if (!ctx.ParseReference(j, path, type)) return false;
    GameObject* o = ctx.FindObject(path);
    if (!o) return false;
    out = ctx.FindComponent(o, path, type, fits, wanted);
    return out != nullptr;
}

bool ReadAssetName(const Json& j, std::string& name, ReadContext& ctx) {
    if (j.is_null()) {
        name.clear();
        return true;
    }
    if (!j.is_string()) {
        ctx.Error("expected an asset name, got " + ReadContext::Describe(j));
        return false;
    }
    name = j.get<std::string>();
    return true;
}

namespace {
const std::vector<std::string> ACTION_KEYS = {"target", "component", "call", "arg"};

bool AnyComponent(const Component*) { return true; }

// Reads one entry; false (with errors) when it cannot be bound.
bool ReadAction(const Json& j, ActionCall& call, ReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("expected an action {\"target\": \"@path\", \"call\": \"Method\"}, got " + ReadContext::Describe(j));
        return false;
    }
    bool ok = true;
    for (auto& [key, value] : j.items()) {
        if (std::find(ACTION_KEYS.begin(), ACTION_KEYS.end(), key) == ACTION_KEYS.end()) {
            ctx.ErrorAt(key, "unknown action key \"" + key + "\"" + SuggestName(key, ACTION_KEYS));
            ok = false;
        }
    }
    if (!j.contains("target") || !j.contains("call")) {
        ctx.Error("an action needs \"target\" and \"call\"");
        return false;
    }
    if (!j["call"].is_string()) {
        ctx.ErrorAt("call", "expected a method name, got " + ReadContext::Describe(j["call"]));
        return false;
    }
    std::string path, type;
    ctx.Push("target");
    GameObject* target = ctx.ParseReference(j["target"], path, type) ? ctx.FindObject(path) : nullptr;
    ctx.Pop();
    if (!target) return false;
    if (j.contains("component")) {
        if (!j["component"].is_string()) {
            ctx.ErrorAt("component", "expected a component type name, got " + ReadContext::Describe(j["component"]));
            return false;
        }
        type = j["component"].get<std::string>();
    }

    const Json* arg = j.contains("arg") ? &j["arg"] : nullptr;
    std::vector<ArgKind> accepted;
    if (!arg) {
        accepted = {ArgKind::None};
    } else if (arg->is_boolean()) {
        accepted = {ArgKind::Bool};
    } else if (arg->is_number_integer()) {
        accepted = {ArgKind::Int, ArgKind::Float};
    } else if (arg->is_number()) {
        accepted = {ArgKind::Float};
    } else if (arg->is_string() && arg->get_ref<const std::string&>().rfind('@', 0) == 0) {
        accepted = {ArgKind::Object, ArgKind::Component, ArgKind::Text};
    } else if (arg->is_string()) {
        accepted = {ArgKind::Text};
    } else if (arg->is_null()) {
        accepted = {ArgKind::Object, ArgKind::Component};
    } else {
        ctx.ErrorAt("arg", "an action's argument is a bool, a number, text or a reference, not " +
                               ReadContext::Describe(*arg));
        return false;
    }
    call.method = j["call"].get<std::string>();
    std::string reason = ActionList::Bind(call, target, type, accepted);
    if (!reason.empty()) {
        ctx.ErrorAt("call", reason);
        return false;
    }
    ArgKind kind = call.bound ? call.bound->arg : ArgKind::Bool;
    if (!arg) return ok;
    ctx.Push("arg");
    switch (kind) {
        case ArgKind::None: break;
        case ArgKind::Bool: call.arg = arg->get<bool>(); break;
        case ArgKind::Int: {
            int v = 0;
            ok = ReadInt(*arg, v, ctx) && ok;
            call.arg = v;
            break;
        }
        case ArgKind::Float: call.arg = arg->get<float>(); break;
        case ArgKind::Text: call.arg = arg->get<std::string>(); break;
        case ArgKind::Object: {
            GameObject* o = nullptr;
            ok = ReadObject(*arg, o, ctx) && ok;
            call.arg = Ref<GameObject>(o);
            break;
        }
        case ArgKind::Component: {
            Component* c = nullptr;
            auto fits = call.bound->acceptsComponent ? call.bound->acceptsComponent : &AnyComponent;
            ok = ReadComponent(*arg, c, fits, ComponentTypeName(call.bound->componentTypeIndex), ctx) && ok;
            call.arg = Ref<Component>(c);
            break;
        }
    }
    ctx.Pop();
    return ok;
}
}  // namespace

bool ReadActionList(const Json& j, ActionList& out, ReadContext& ctx) {
    if (j.is_null()) return true;
    if (!j.is_array()) {
        ctx.Error("expected a list of actions, got " + ReadContext::Describe(j));
        return false;
    }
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
        std::visit(
            [&](const auto& a) {
                using A = std::decay_t<decltype(a)>;
                if constexpr (std::is_same_v<A, Ref<GameObject>>) {
                    entry["arg"] = a ? Json(ctx.Reference(a.Get())) : Json(nullptr);
                } else if constexpr (std::is_same_v<A, Ref<Component>>) {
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
    calls = from.calls();
    for (ActionCall& call : calls) {
        call.target = ctx.Remap(call.target);
        call.component = ctx.Remap(call.component);
        if (auto* o = std::get_if<Ref<GameObject>>(&call.arg)) *o = ctx.Remap(*o);
        if (auto* c = std::get_if<Ref<Component>>(&call.arg)) *c = ctx.Remap(*c);
    }
}

}  // namespace eng::fieldio
