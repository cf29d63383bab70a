/*
 * Holds the shared physics settings, including a matrix in which bit b of row a says whether
 * layers a and b collide. Load reads a file and hands it to Apply, which takes each valid setting,
 * reports the faulty ones through the ReadContext and carries on. Check runs the same code on a
 * scratch object, so loading and checking accept the same content. Code that writes a public field
 * directly must call Touch itself.
 */
#include "engine/physics/PhysicsSettings.h"

#include "engine/core/Log.h"
#include "engine/data/DataFile.h"
#include "engine/data/Resources.h"
#include "engine/physics/PhysicsLimits.h"

namespace eng {

std::array<uint32_t, Layers::COUNT> PhysicsSettings::DefaultMatrix() {
    std::array<uint32_t, Layers::COUNT> m;
    m.fill(0xFFFFFFFFu);
    return m;
}

PhysicsSettings& PhysicsSettings::Get() {
    static PhysicsSettings settings;
    return settings;
}

bool PhysicsSettings::LayersCollide(int a, int b) const {
    if (a < 0 || a >= Layers::COUNT || b < 0 || b >= Layers::COUNT) return false;
    return (matrix_[a] >> b) & 1u;
}

// Both rows are written to keep the matrix symmetric, so the answer does not depend on the order
// of the layers. Ignoring 3 and 5 clears bit 5 in row 3 and bit 3 in row 5. An out-of-range layer
// changes nothing and skips Touch.
void PhysicsSettings::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a >= Layers::COUNT || b < 0 || b >= Layers::COUNT) return;
    if (collide) {
        matrix_[a] |= 1u << b;
        matrix_[b] |= 1u << a;
    } else {
        matrix_[a] &= ~(1u << b);
        matrix_[b] &= ~(1u << a);
    }
    Touch();
}

uint32_t PhysicsSettings::CollisionMask(int layer) const {
    return layer >= 0 && layer < Layers::COUNT ? matrix_[layer] : 0;
}

void PhysicsSettings::Reset() {
    *this = PhysicsSettings{};
    Touch();
}

namespace {
// A layer given by name or number; -1 (and a reported fault) otherwise.
int ReadLayer(const JsonValue& v, ReadContext& ctx) {
    if (v.is_number_integer()) {
        int64_t l = v.AsInt();
        // An unsigned number is tested as unsigned, so that a value too large for int64_t is not
        // judged by its signed reading; the signed branch turns away negatives.
        if (v.is_number_unsigned() ? v.AsUint() < Layers::COUNT : l >= 0 && l < Layers::COUNT)
            return static_cast<int>(l);
        ctx.Error("layer " + v.Dump() + " is out of range 0..31");
        return -1;
    }
    if (v.is_string()) {
        int l = Layers::NameToLayer(v.AsStdString());
        if (l < 0) ctx.Error("unknown layer " + ReadContext::Describe(v));
        return l;
    }
    ctx.Error("expected a layer name or number, got " + ReadContext::Describe(v));
    return -1;
}
}  // namespace

bool PhysicsSettings::Apply(const JsonValue& doc, ReadContext& ctx) {
    // The context may already hold errors from elsewhere, so success is judged by whether the
    // count grew during this call.
    size_t before = ctx.errorCount();
    if (!doc.is_object()) {
        ctx.Error("expected an object of settings, got " + ReadContext::Describe(doc));
        return false;
    }
    for (const JsonMember& m : Members(doc)) {
        const JsonValue& v = m.value;
        // Names the setting for error messages. Every Push needs its Pop, so the branches below
        // report faults and fall through instead of returning.
        ctx.Push(m.key);
        if (m.key == "gravity") {
            const FieldRange& range = physics_limits::GRAVITY;
            // The shape and type tests must come before the elements are read as numbers. One bad
            // component rejects the pair, and gravity keeps its former value.
            if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number() &&
                range.Contains(v[0].AsDouble()) && range.Contains(v[1].AsDouble())) {
                gravity = {v[0].AsFloat(), v[1].AsFloat()};
            } else {
                ctx.Error("expected [x, y] with numbers " + range.Describe() + ", got " + ReadContext::Describe(v));
            }
        } else if (m.key == "velocityIterations" || m.key == "positionIterations") {
            const FieldRange& range = physics_limits::ITERATIONS;
            if (v.is_number_integer() && range.Contains(v.AsDouble())) {
                (m.key == "velocityIterations" ? velocityIterations : positionIterations) = static_cast<int>(v.AsInt());
            } else {
                ctx.Error("expected a whole number " + range.Describe() + ", got " + ReadContext::Describe(v));
            }
        } else if (m.key == "queriesHitTriggers" || m.key == "queriesStartInColliders") {
            if (v.is_boolean())
                (m.key == "queriesHitTriggers" ? queriesHitTriggers : queriesStartInColliders) = v.AsBool();
            else
                ctx.Error("expected true or false, got " + ReadContext::Describe(v));
        } else if (m.key == "ignore") {
            if (!v.is_array()) {
                ctx.Error("expected a list of layer pairs, got " + ReadContext::Describe(v));
            } else {
                // The list replaces earlier exclusions instead of adding to them, so an empty list
                // makes all layers collide again. A document without this key leaves the matrix as
                // it was.
                matrix_ = DefaultMatrix();
                for (size_t i = 0; i < v.size(); ++i) {
                    ctx.Push(i);
                    const JsonValue& pair = v[i];
                    if (!pair.is_array() || pair.size() != 2) {
                        ctx.Error("expected a pair of layers [a, b], got " + ReadContext::Describe(pair));
                    } else {
                        ctx.Push(size_t{0});
                        int a = ReadLayer(pair[0], ctx);
                        ctx.Pop();
                        ctx.Push(size_t{1});
                        int b = ReadLayer(pair[1], ctx);
                        ctx.Pop();
                        // Both layers are read before this test, so two bad entries give two
                        // errors. A faulty pair is skipped and the rest of the list still applies.
                        if (a >= 0 && b >= 0) SetLayersCollide(a, b, false);
                    }
                    ctx.Pop();
                }
            }
        } else {
            ctx.Error(
                "unknown setting (gravity, velocityIterations, positionIterations, queriesHitTriggers, "
                "queriesStartInColliders, ignore)");
        }
        ctx.Pop();
    }
    // Called even after errors, because the valid settings have already been stored.
    Touch();
    return ctx.errorCount() == before;
}

void PhysicsSettings::Check(const JsonValue& doc, ReadContext& ctx) {
    PhysicsSettings scratch;
    scratch.Apply(doc, ctx);
}

// A false result does not mean that nothing changed: when a document has faults, Apply still keeps
// its valid settings.
bool PhysicsSettings::Load(const std::string& path) {
    std::vector<LoadError> errors;
    bool found = DataFile::Read(
        path, Resources::DisplayName(path), [this](const JsonValue& doc, ReadContext& ctx) { Apply(doc, ctx); },
        errors);
    ReportLoadErrors(errors);
    return found && errors.empty();
}

}  // namespace eng
