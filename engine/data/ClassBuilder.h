#pragma once
// Declares what data may set and call on a component class. Each class writes, next to itself:
//
//     class DragableObj : public IGame {
//         ENG_CLASS(DragableObj)   // its data name, written once
//     public:
//         int id = 0;
//         bool isSetLayerMask = false;
//         eng::ActionList onSet;
//         eng::Ref<eng::Transform> target;
//         void OnSet();
//         void SetSpeed(float speed);
//
//         static void Bind(eng::ClassBuilder<DragableObj>& b) {
//             b.Base<IGame>()                           // inherit IGame's fields and methods
//              .Field("id", &DragableObj::id)
//              .Field("isSetLayerMask", &DragableObj::isSetLayerMask)
//              .Field("onSet", &DragableObj::onSet)
//              .Field("target", &DragableObj::target)
//              .Method("OnSet", &DragableObj::OnSet)
//              .Method("SetSpeed", &DragableObj::SetSpeed);
//         }
//     };
//
// and one line in the registration list: eng::Registry::Register<DragableObj>().
// A numeric field declares where its values may lie: .Field("speed", &C::speed, eng::Range(0, 100))
// (engine/data/FieldRange.h); the loader and the linter refuse content outside it.
// Field types are listed in FieldCodec.h. A field behind a getter and a setter uses
// .Property("color", &Sprite::color, &Sprite::SetColor). Methods take no argument or one bool,
// int, float, text, GameObject* or component pointer; overloads are told apart with
// eng::Overload<void(float)>(&BaseLevel::FinishLevel). A lambda taking T& (and one argument)
// works as a method too.

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>

#include "engine/data/ClassInfo.h"

namespace eng {

/// Picks one overload of a member function for Method(): Overload<void(float)>(&C::F).
template <class Sig, class C>
constexpr auto Overload(Sig C::*fn) {
    return fn;
}

namespace detail {

template <class M>
struct MemberFn;
template <class R, class C, class... A>
struct MemberFn<R (C::*)(A...)> {
    using Class = C;
    using Args = std::tuple<A...>;
};
template <class R, class C, class... A>
struct MemberFn<R (C::*)(A...) const> : MemberFn<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct MemberFn<R (C::*)(A...) noexcept> : MemberFn<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct MemberFn<R (C::*)(A...) const noexcept> : MemberFn<R (C::*)(A...)> {};

// What the argument of a data-callable method may be, and how it is taken out of an ActionArg.
template <class A>
struct MethodArg {
    static constexpr bool SUPPORTED = false;
};
template <>
struct MethodArg<bool> {
    static constexpr bool SUPPORTED = true;
    static constexpr ArgKind KIND = ArgKind::Bool;
    static bool Get(const ActionArg& a) { return std::holds_alternative<bool>(a) && std::get<bool>(a); }
};
template <>
struct MethodArg<int> {
    static constexpr bool SUPPORTED = true;
    static constexpr ArgKind KIND = ArgKind::Int;
    static int Get(const ActionArg& a) { return std::holds_alternative<int>(a) ? std::get<int>(a) : 0; }
};
template <>
struct MethodArg<float> {
    static constexpr bool SUPPORTED = true;
    static constexpr ArgKind KIND = ArgKind::Float;
    static float Get(const ActionArg& a) {
        if (std::holds_alternative<float>(a)) return std::get<float>(a);
        return std::holds_alternative<int>(a) ? static_cast<float>(std::get<int>(a)) : 0.0f;
    }
};
template <>
struct MethodArg<double> : MethodArg<float> {};
template <>
struct MethodArg<std::string> {
    static constexpr bool SUPPORTED = true;
    static constexpr ArgKind KIND = ArgKind::Text;
    static const std::string& Get(const ActionArg& a) {
        static const std::string EMPTY;
        return std::holds_alternative<std::string>(a) ? std::get<std::string>(a) : EMPTY;
    }
};
template <>
struct MethodArg<std::string_view> : MethodArg<std::string> {};
template <>
struct MethodArg<GameObject*> {
    static constexpr bool SUPPORTED = true;
    static constexpr ArgKind KIND = ArgKind::Object;
    static GameObject* Get(const ActionArg& a) {
        return std::holds_alternative<Ref<GameObject>>(a) ? std::get<Ref<GameObject>>(a).Get() : nullptr;
    }
};
template <class P>
requires(std::is_polymorphic_v<P> && !std::is_same_v<std::remove_const_t<P>, GameObject>) struct MethodArg<P*> {
    static constexpr bool SUPPORTED = true;
    static constexpr ArgKind KIND = ArgKind::Component;
    static P* Get(const ActionArg& a) {
        if (!std::holds_alternative<Ref<Component>>(a)) return nullptr;
        return dynamic_cast<P*>(std::get<Ref<Component>>(a).Get());
    }
    static bool Accepts(const Component* c) { return dynamic_cast<const P*>(c) != nullptr; }
};

template <class A>
using ArgOf = std::remove_cv_t<std::remove_reference_t<A>>;

}  // namespace detail

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    /// Declares the registered base class whose fields and methods T inherits.
    template <class B>
    ClassBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B>() needs a real base class of T");
        info_.SetBase(typeid(B));
        return *this;
    }

    /// A data member of T or of one of its bases, stored under name in files.
    template <class C, class V>
    ClassBuilder& Field(std::string name, V C::*member) {
        return Field(std::move(name), member, std::nullopt);
    }
    /// A data member whose numbers must lie in range (see FieldRange.h), and whose whole value, if
    /// a check is given, must pass it (the check returns why a value is refused, or "").
    template <class C, class V>
    ClassBuilder& Field(std::string name, V C::*member, std::optional<FieldRange> range,
                        std::type_identity_t<FieldCheck<V>> check = {}) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to T or one of its bases");
        static_assert(FieldType<V>, "this member's type is not a field type (see engine/data/FieldCodec.h)");
        auto field =
            std::make_unique<MemberField<T, V>>(std::move(name), static_cast<V T::*>(member), std::move(check));
        if (range) field->SetRange(*range);
        info_.AddField(std::move(field));
        return *this;
    }

    /// A field behind a getter (V() const) and a setter (void(V)) of T or its bases, with an
    /// optional range and check as for Field.
    template <class G, class S, class V = std::decay_t<std::invoke_result_t<G, const T&>>>
    ClassBuilder& Property(std::string name, G getter, S setter, std::optional<FieldRange> range = std::nullopt,
                           std::type_identity_t<FieldCheck<V>> check = {}) {
        static_assert(FieldType<V>, "the getter's type is not a field type (see engine/data/FieldCodec.h)");
        auto field = std::make_unique<PropertyField<T, V>>(
            std::move(name), [getter](const T& t) -> V { return std::invoke(getter, t); },
            [setter](T& t, V v) { std::invoke(setter, t, std::move(v)); }, std::move(check));
        if (range) field->SetRange(*range);
        info_.AddField(std::move(field));
        return *this;
    }

    /// A member function that data may call by name.
    template <class M>
    requires std::is_member_function_pointer_v<M> ClassBuilder& Method(std::string name, M fn) {
        using Traits = detail::MemberFn<M>;
        using C = typename Traits::Class;
        static_assert(std::is_base_of_v<C, T>, "the method must belong to T or one of its bases");
        static_assert(std::tuple_size_v<typename Traits::Args> <= 1, "data can pass at most one argument");
        auto m = std::make_unique<MethodInfo>();
        m->name = std::move(name);
        if constexpr (std::tuple_size_v<typename Traits::Args> == 0) {
            m->call = [fn](Component* self, const ActionArg&) {
                if (auto* s = dynamic_cast<C*>(self)) (s->*fn)();
            };
        } else {
            using A = detail::ArgOf<std::tuple_element_t<0, typename Traits::Args>>;
            using MA = detail::MethodArg<A>;
            static_assert(MA::SUPPORTED,
                          "the argument must be bool, int, float, text, GameObject* or a component pointer");
            SetArg<A>(*m);
            m->call = [fn](Component* self, const ActionArg& a) {
                if (auto* s = dynamic_cast<C*>(self)) (s->*fn)(MA::Get(a));
            };
        }
        info_.AddMethod(std::move(m));
        return *this;
    }

    /// A callable taking T& and at most one argument, called by name like a method.
    template <class F>
    requires(!std::is_member_function_pointer_v<F>) ClassBuilder& Method(std::string name, F fn) {
        return LambdaMethod(std::move(name), std::move(fn), &F::operator());
    }

private:
    template <class A>
    static void SetArg(MethodInfo& m) {
        using MA = detail::MethodArg<A>;
        m.arg = MA::KIND;
        if constexpr (MA::KIND == ArgKind::Component) {
            using P = std::remove_pointer_t<A>;
            m.acceptsComponent = &MA::Accepts;
            m.componentTypeIndex = std::type_index(typeid(P));
        }
    }
    template <class F, class R, class L, class Self>
    ClassBuilder& LambdaMethod(std::string name, F fn, R (L::*)(Self) const) {
        static_assert(std::is_same_v<std::remove_cvref_t<Self>, T>, "the callable's first parameter must be T&");
        auto m = std::make_unique<MethodInfo>();
        m->name = std::move(name);
        m->call = [fn](Component* self, const ActionArg&) {
            if (auto* s = dynamic_cast<T*>(self)) fn(*s);
        };
        info_.AddMethod(std::move(m));
        return *this;
    }
    template <class F, class R, class L, class Self, class Arg>
    ClassBuilder& LambdaMethod(std::string name, F fn, R (L::*)(Self, Arg) const) {
        static_assert(std::is_same_v<std::remove_cvref_t<Self>, T>, "the callable's first parameter must be T&");
        using A = detail::ArgOf<Arg>;
        using MA = detail::MethodArg<A>;
        static_assert(MA::SUPPORTED, "the argument must be bool, int, float, text, GameObject* or a component pointer");
        auto m = std::make_unique<MethodInfo>();
        m->name = std::move(name);
        SetArg<A>(*m);
        m->call = [fn](Component* self, const ActionArg& a) {
            if (auto* s = dynamic_cast<T*>(self)) fn(*s, MA::Get(a));
        };
        info_.AddMethod(std::move(m));
        return *this;
    }

    ClassInfo& info_;
};

}  // namespace eng
