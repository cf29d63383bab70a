#pragma once
// How each field type is read from a file, written back, and copied for a clone. These are the
// field types a class may Bind:
//
//   bool, int, float, std::string            true, 3, 0.5, "text"
//   eng::Vec2, eng::Vec3                     [x, y] and [x, y] or [x, y, z]
//   eng::Color                               [r, g, b], [r, g, b, a] or "#RRGGBB", "#RRGGBBAA"
//   any enum                                 its name (see Enums.h) or its number
//   eng::LayerMask                           a number, a layer name, or a list of names/numbers
//   eng::Ref<GameObject>                     "@path" from the file's root ("@" is the root)
//   eng::Ref<Transform>                      "@path": that object's transform
//   eng::Ref<C> for a component or interface "@path" (the first component that is a C) or
//                                            "@path:Type" (the first of that registered type)
//   eng::AssetRef<A>                         the asset's name, resolved by the kind registered
//                                            for A (see Assets.h)
//   eng::ActionList                          [{"target": "@path", "call": "Method", "arg": 1}]
//   std::vector<any of the above>            a JSON list
//
// null reads as the empty value of references and assets. Readers report errors through the
// ReadContext and return false, leaving the destination untouched.

#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/data/ActionList.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Assets.h"
#include "engine/data/CloneContext.h"
#include "engine/data/LayerMask.h"
#include "engine/data/ReadContext.h"
#include "engine/data/WriteContext.h"

namespace eng {

/// When the loader reads a field: plain values once objects and components exist, references
/// once every field is set, action lists last (they bind to methods of resolved targets).
enum class FieldStage : uint8_t { Plain = 2, References = 3, Actions = 4 };

/// The primary template marks unsupported types; each supported type specialises it.
template <class V>
struct FieldCodec {
    static constexpr bool SUPPORTED = false;
};

/// A type that ClassBuilder::Field accepts.
template <class V>
concept FieldType = FieldCodec<V>::SUPPORTED;

namespace fieldio {
// The non-template parts of the readers and writers (FieldCodec.cpp).
bool ReadBool(const JsonValue& j, bool& out, ReadContext& ctx);
bool ReadInt(const JsonValue& j, int& out, ReadContext& ctx);
bool ReadFloat(const JsonValue& j, float& out, ReadContext& ctx);
bool ReadText(const JsonValue& j, std::string& out, ReadContext& ctx);
bool ReadVec2(const JsonValue& j, Vec2& out, ReadContext& ctx);
bool ReadVec3(const JsonValue& j, Vec3& out, ReadContext& ctx);
bool ReadColor(const JsonValue& j, Color& out, ReadContext& ctx);
bool ReadLayerMask(const JsonValue& j, LayerMask& out, ReadContext& ctx);
// The layers that have names, offered as suggestions when a layer name is wrong.
std::vector<std::string> LayerNames();
bool ReadEnum(const JsonValue& j, std::type_index type, int64_t& out, ReadContext& ctx);
bool ReadObject(const JsonValue& j, GameObject*& out, ReadContext& ctx);
bool ReadComponent(const JsonValue& j, Component*& out, bool (*fits)(const Component*), std::string_view wanted,
                   ReadContext& ctx);
bool ReadActionList(const JsonValue& j, ActionList& out, ReadContext& ctx);
bool ReadAssetName(const JsonValue& j, std::string& name, ReadContext& ctx);

Json WriteColor(const Color& c);
Json WriteLayerMask(const LayerMask& m);
Json WriteEnum(std::type_index type, int64_t value);
Json WriteActionList(const ActionList& list, const WriteContext& ctx);
void CopyActionList(const ActionList& from, ActionList& to, const CloneContext& ctx);
std::string EnumTypeName(std::type_index type);
std::string ComponentTypeName(std::type_index type);
}  // namespace fieldio

/// Plain values that copy as they are; READ reads the value as the loader parsed it.
template <class V, auto READ, const char* NAME>
struct PlainCodec {
    static constexpr bool SUPPORTED = true;
    static constexpr FieldStage STAGE = FieldStage::Plain;
    static std::string TypeName() { return NAME; }
    static bool Read(const JsonValue& j, V& out, ReadContext& ctx) { return READ(j, out, ctx); }
    static void Copy(const V& from, V& to, const CloneContext&) { to = from; }
};

namespace fieldio {
inline constexpr char BOOL_NAME[] = "bool";
inline constexpr char INT_NAME[] = "int";
inline constexpr char FLOAT_NAME[] = "float";
inline constexpr char TEXT_NAME[] = "text";
inline constexpr char VEC2_NAME[] = "Vec2";
inline constexpr char VEC3_NAME[] = "Vec3";
inline constexpr char COLOR_NAME[] = "Color";
inline constexpr char LAYERMASK_NAME[] = "LayerMask";
}  // namespace fieldio

template <>
struct FieldCodec<bool>
    : PlainCodec<bool, static_cast<bool (*)(const JsonValue&, bool&, ReadContext&)>(fieldio::ReadBool),
                 fieldio::BOOL_NAME> {
    static Json Write(bool v, const WriteContext&) { return v; }
};
template <>
struct FieldCodec<int> : PlainCodec<int, static_cast<bool (*)(const JsonValue&, int&, ReadContext&)>(fieldio::ReadInt),
                                    fieldio::INT_NAME> {
    static Json Write(int v, const WriteContext&) { return v; }
};
template <>
struct FieldCodec<float>
    : PlainCodec<float, static_cast<bool (*)(const JsonValue&, float&, ReadContext&)>(fieldio::ReadFloat),
                 fieldio::FLOAT_NAME> {
    static Json Write(float v, const WriteContext&) { return v; }
};
template <>
struct FieldCodec<std::string>
    : PlainCodec<std::string, static_cast<bool (*)(const JsonValue&, std::string&, ReadContext&)>(fieldio::ReadText),
                 fieldio::TEXT_NAME> {
    static Json Write(const std::string& v, const WriteContext&) { return v; }
};
template <>
struct FieldCodec<Vec2>
    : PlainCodec<Vec2, static_cast<bool (*)(const JsonValue&, Vec2&, ReadContext&)>(fieldio::ReadVec2),
                 fieldio::VEC2_NAME> {
    static Json Write(Vec2 v, const WriteContext&) { return Json::array({v.x, v.y}); }
};
template <>
struct FieldCodec<Vec3>
    : PlainCodec<Vec3, static_cast<bool (*)(const JsonValue&, Vec3&, ReadContext&)>(fieldio::ReadVec3),
                 fieldio::VEC3_NAME> {
    static Json Write(Vec3 v, const WriteContext&) { return Json::array({v.x, v.y, v.z}); }
};
template <>
struct FieldCodec<Color>
    : PlainCodec<Color, static_cast<bool (*)(const JsonValue&, Color&, ReadContext&)>(fieldio::ReadColor),
                 fieldio::COLOR_NAME> {
    static Json Write(const Color& v, const WriteContext&) { return fieldio::WriteColor(v); }
};
template <>
struct FieldCodec<LayerMask>
    : PlainCodec<LayerMask, static_cast<bool (*)(const JsonValue&, LayerMask&, ReadContext&)>(fieldio::ReadLayerMask),
                 fieldio::LAYERMASK_NAME> {
    static Json Write(LayerMask v, const WriteContext&) { return fieldio::WriteLayerMask(v); }
};

template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E> {
    static constexpr bool SUPPORTED = true;
    static constexpr FieldStage STAGE = FieldStage::Plain;
    static std::string TypeName() { return fieldio::EnumTypeName(typeid(E)); }
    static bool Read(const JsonValue& j, E& out, ReadContext& ctx) {
        int64_t v = 0;
        if (!fieldio::ReadEnum(j, typeid(E), v, ctx)) return false;
        out = static_cast<E>(v);
        return true;
    }
    static Json Write(E v, const WriteContext&) { return fieldio::WriteEnum(typeid(E), static_cast<int64_t>(v)); }
    static void Copy(E from, E& to, const CloneContext&) { to = from; }
};

template <>
struct FieldCodec<Ref<GameObject>> {
    static constexpr bool SUPPORTED = true;
    static constexpr FieldStage STAGE = FieldStage::References;
    static std::string TypeName() { return "Ref<GameObject>"; }
    static bool Read(const JsonValue& j, Ref<GameObject>& out, ReadContext& ctx) {
        GameObject* o = nullptr;
        if (!fieldio::ReadObject(j, o, ctx)) return false;
        out = o;
        return true;
    }
    static Json Write(const Ref<GameObject>& v, const WriteContext& ctx) {
        return v ? Json(ctx.Reference(v.Get())) : Json(nullptr);
    }
    static void Copy(const Ref<GameObject>& from, Ref<GameObject>& to, const CloneContext& ctx) {
        to = ctx.Remap(from);
    }
};

template <>
struct FieldCodec<Ref<Transform>> {
    static constexpr bool SUPPORTED = true;
    static constexpr FieldStage STAGE = FieldStage::References;
    static std::string TypeName() { return "Ref<Transform>"; }
    static bool Read(const JsonValue& j, Ref<Transform>& out, ReadContext& ctx) {
        GameObject* o = nullptr;
        if (!fieldio::ReadObject(j, o, ctx)) return false;
        out = o ? o->transform() : nullptr;
        return true;
    }
    static Json Write(const Ref<Transform>& v, const WriteContext& ctx) {
        return v ? Json(ctx.Reference(v->gameObject())) : Json(nullptr);
    }
    static void Copy(const Ref<Transform>& from, Ref<Transform>& to, const CloneContext& ctx) { to = ctx.Remap(from); }
};

template <class C>
requires(std::is_polymorphic_v<C> && !std::is_same_v<C, GameObject> &&
         !std::is_same_v<C, Transform>) struct FieldCodec<Ref<C>> {
    static constexpr bool SUPPORTED = true;
    static constexpr FieldStage STAGE = FieldStage::References;
    static std::string TypeName() { return "Ref<" + fieldio::ComponentTypeName(typeid(C)) + ">"; }
    static bool Fits(const Component* c) { return dynamic_cast<const C*>(c) != nullptr; }
    static bool Read(const JsonValue& j, Ref<C>& out, ReadContext& ctx) {
        Component* c = nullptr;
        if (!fieldio::ReadComponent(j, c, &Fits, fieldio::ComponentTypeName(typeid(C)), ctx)) return false;
        out = c ? dynamic_cast<C*>(c) : nullptr;
        return true;
    }
    static Json Write(const Ref<C>& v, const WriteContext& ctx) {
        if (!v) return nullptr;
        auto* c = dynamic_cast<const Component*>(v.Get());
        return ctx.Reference(c->gameObject(), c);
    }
    static void Copy(const Ref<C>& from, Ref<C>& to, const CloneContext& ctx) { to = ctx.Remap(from); }
};

template <class A>
struct FieldCodec<AssetRef<A>> {
    static constexpr bool SUPPORTED = true;
    static constexpr FieldStage STAGE = FieldStage::Plain;
    static std::string TypeName() {
        std::string kind = Assets::KindOf<A>();
        return "asset<" + (kind.empty() ? fieldio::ComponentTypeName(typeid(A)) : kind) + ">";
    }
    static bool Read(const JsonValue& j, AssetRef<A>& out, ReadContext& ctx) {
        std::string name;
        if (!fieldio::ReadAssetName(j, name, ctx)) return false;
        if (name.empty()) {
            out.Reset();
            return true;
        }
        std::string error;
        std::shared_ptr<A> asset = Assets::Resolve<A>(name, error);
        if (!asset) {
            ctx.Error("asset \"" + name + "\": " + error);
            return false;
        }
        out = AssetRef<A>(std::move(name), std::move(asset));
        return true;
    }
    static Json Write(const AssetRef<A>& v, const WriteContext&) {
        return v.name().empty() ? Json(nullptr) : Json(v.name());
    }
    static void Copy(const AssetRef<A>& from, AssetRef<A>& to, const CloneContext&) { to = from; }
};

template <>
struct FieldCodec<ActionList> {
    static constexpr bool SUPPORTED = true;
    static constexpr FieldStage STAGE = FieldStage::Actions;
    static std::string TypeName() { return "ActionList"; }
    static bool Read(const JsonValue& j, ActionList& out, ReadContext& ctx) {
        return fieldio::ReadActionList(j, out, ctx);
    }
    static Json Write(const ActionList& v, const WriteContext& ctx) { return fieldio::WriteActionList(v, ctx); }
    static void Copy(const ActionList& from, ActionList& to, const CloneContext& ctx) {
        fieldio::CopyActionList(from, to, ctx);
    }
};

template <FieldType V>
struct FieldCodec<std::vector<V>> {
    static constexpr bool SUPPORTED = true;
    static constexpr FieldStage STAGE = FieldCodec<V>::STAGE;
    static std::string TypeName() { return "list of " + FieldCodec<V>::TypeName(); }
    static bool Read(const JsonValue& j, std::vector<V>& out, ReadContext& ctx) {
        if (!j.is_array()) {
            ctx.Error("expected a list of " + FieldCodec<V>::TypeName() + ", got " + ReadContext::Describe(j));
            return false;
        }
        std::vector<V> items(j.size());
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) {
            ctx.Push(i);
            if constexpr (std::is_same_v<V, bool>) {
                bool b = false;  // vector<bool> hands out proxies, not references
                ok = FieldCodec<bool>::Read(j[i], b, ctx) && ok;
                items[i] = b;
            } else {
                ok = FieldCodec<V>::Read(j[i], items[i], ctx) && ok;
            }
            ctx.Pop();
        }
        if (ok) out = std::move(items);
        return ok;
    }
    static Json Write(const std::vector<V>& v, const WriteContext& ctx) {
        Json out = Json::array();
        for (const auto& item : v) out.push_back(FieldCodec<V>::Write(item, ctx));
        return out;
    }
    static void Copy(const std::vector<V>& from, std::vector<V>& to, const CloneContext& ctx) {
        to.resize(from.size());
        for (size_t i = 0; i < from.size(); ++i) {
            if constexpr (std::is_same_v<V, bool>) {
                to[i] = from[i];
            } else {
                FieldCodec<V>::Copy(from[i], to[i], ctx);
            }
        }
    }
};

}  // namespace eng
