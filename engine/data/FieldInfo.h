#pragma once
// One configurable field of a registered class. The same description reads the field from a
// file, writes it back, copies it for a clone and shows it in a dump, so those can never
// disagree. Fields come from ClassBuilder::Field (a data member) or ::Property (a getter and a
// setter).

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "engine/data/CloneContext.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/FieldRange.h"
#include "engine/data/ReadContext.h"
#include "engine/data/WriteContext.h"

namespace eng {

class Component;

/// A check of a whole value beyond the range of its numbers (a polygon whose edges cross): the
/// reason the value is refused, or "" when it is fine.
template <class V>
using FieldCheck = std::function<std::string(const V&)>;

/// Checks a value just read against a range (its length too, for lists); reports the first
/// fault through ctx.
template <class V>
bool CheckRange(const V& v, const FieldRange& range, ReadContext& ctx) {
    if constexpr (requires { v.size(); }) {
        if (v.size() > range.maxCount) {
            ctx.Error("expected at most " + std::to_string(range.maxCount) + " entries, got " +
                      std::to_string(v.size()));
            return false;
        }
    }
    if constexpr (HAS_NUMBERS<V>) {
        std::optional<double> bad;
        ForEachNumber(v, [&](double x) {
            if (!bad && !range.Contains(x)) bad = x;
        });
        if (bad) {
            char shown[32];
            std::snprintf(shown, sizeof shown, "%g", *bad);
            ctx.Error("expected a number " + range.Describe() + ", got " + shown);
            return false;
        }
    }
    return true;
}

class FieldInfo {
public:
    explicit FieldInfo(std::string name) : name_(std::move(name)) {}
    virtual ~FieldInfo() = default;

    /// The key in files.
    const std::string& name() const { return name_; }
    /// "int", "list of Ref<Transform>": for messages and docs.
    virtual std::string TypeName() const = 0;
    /// When the loader reads it: plain values first, then references, then action lists.
    virtual FieldStage Stage() const = 0;
    /// Reads value into the component; on error reports through ctx and leaves the field as it was.
    virtual bool Read(Component* component, const JsonValue& value, ReadContext& ctx) const = 0;
    virtual Json Write(const Component* component, const WriteContext& ctx) const = 0;
    /// Copies the current value from one component to another of the same class.
    virtual void Copy(const Component* from, Component* to, const CloneContext& ctx) const = 0;

    /// The valid range declared in Bind, if any.
    const std::optional<FieldRange>& range() const { return range_; }
    void SetRange(const FieldRange& range) { range_ = range; }

protected:
    /// Checks a value just read against the declared range, if any.
    template <class V>
    bool InRange(const V& v, ReadContext& ctx) const {
        return !range_ || CheckRange(v, *range_, ctx);
    }
    /// Runs a declared check on a value just read; reports its reason through ctx.
    template <class V>
    static bool Passes(const V& v, const FieldCheck<V>& check, ReadContext& ctx) {
        if (!check) return true;
        std::string reason = check(v);
        if (reason.empty()) return true;
        ctx.Error(reason);
        return false;
    }

private:
    std::string name_;
    std::optional<FieldRange> range_;
};

/// A field that is a data member of T (or of one of its bases).
template <class T, class V>
class MemberField final : public FieldInfo {
public:
    MemberField(std::string name, V T::*member, FieldCheck<V> check = {})
        : FieldInfo(std::move(name)), member_(member), check_(std::move(check)) {}
    std::string TypeName() const override { return FieldCodec<V>::TypeName(); }
    FieldStage Stage() const override { return FieldCodec<V>::STAGE; }
    bool Read(Component* c, const JsonValue& value, ReadContext& ctx) const override {
        V v{};
        if (!FieldCodec<V>::Read(value, v, ctx) || !InRange(v, ctx) || !Passes(v, check_, ctx)) return false;
        static_cast<T*>(c)->*member_ = std::move(v);
        return true;
    }
    Json Write(const Component* c, const WriteContext& ctx) const override {
        return FieldCodec<V>::Write(static_cast<const T*>(c)->*member_, ctx);
    }
    void Copy(const Component* from, Component* to, const CloneContext& ctx) const override {
        FieldCodec<V>::Copy(static_cast<const T*>(from)->*member_, static_cast<T*>(to)->*member_, ctx);
    }

private:
    V T::*member_;
    FieldCheck<V> check_;
};

/// A field read and set through a getter and a setter of T.
template <class T, class V>
class PropertyField final : public FieldInfo {
public:
    PropertyField(std::string name, std::function<V(const T&)> get, std::function<void(T&, V)> set,
                  FieldCheck<V> check = {})
        : FieldInfo(std::move(name)), get_(std::move(get)), set_(std::move(set)), check_(std::move(check)) {}
    std::string TypeName() const override { return FieldCodec<V>::TypeName(); }
    FieldStage Stage() const override { return FieldCodec<V>::STAGE; }
    bool Read(Component* c, const JsonValue& value, ReadContext& ctx) const override {
        V v{};
        if (!FieldCodec<V>::Read(value, v, ctx) || !InRange(v, ctx) || !Passes(v, check_, ctx)) return false;
        set_(*static_cast<T*>(c), std::move(v));
        return true;
    }
    Json Write(const Component* c, const WriteContext& ctx) const override {
        return FieldCodec<V>::Write(get_(*static_cast<const T*>(c)), ctx);
    }
    void Copy(const Component* from, Component* to, const CloneContext& ctx) const override {
        V v = get_(*static_cast<T*>(const_cast<Component*>(to)));
        FieldCodec<V>::Copy(get_(*static_cast<const T*>(from)), v, ctx);
        set_(*static_cast<T*>(to), std::move(v));
    }

private:
    std::function<V(const T&)> get_;
    std::function<void(T&, V)> set_;
    FieldCheck<V> check_;
};

}  // namespace eng
