/*
 * Defines the keys that data may set directly on an object, such as its name, layer and local
 * pose, as one table of functions. Each row pairs a reader, which applies a JSON value, with a
 * writer and a copier for the same property, so a new key needs just a new row. The readers share
 * one pattern: decode the value, check its range where there is one, and only then touch the
 * object, so a rejected value leaves the property as it was.
 */
#include "engine/data/ObjectKeys.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/FieldInfo.h"
#include "engine/data/NameSuggest.h"

namespace eng {

namespace {
// Turns in degrees: any number of whole turns, far inside what floats keep exact enough.
constexpr FieldRange TRANSFORM_ANGLE = Range(-1e6, 1e6);

Json Vec(Vec3 v) {
    return Json::array({v.x, v.y, v.z});
}

void ReadName(const JsonValue& value, GameObject* obj, ReadContext& ctx) {
    std::string name;
    if (fieldio::ReadText(value, name, ctx)) obj->SetName(std::move(name));
}

void ReadTag(const JsonValue& value, GameObject* obj, ReadContext& ctx) {
    std::string tag;
    if (fieldio::ReadText(value, tag, ctx)) obj->SetTag(std::move(tag));
}

// Takes a layer by name or by number. The local value stays negative until a usable layer is
// found, and the object is set only when it is not negative.
void ReadLayer(const JsonValue& value, GameObject* obj, ReadContext& ctx) {
    int layer = -1;
    if (value.is_string()) {
        layer = Layers::NameToLayer(value.AsString());
        if (layer < 0)
            ctx.Error("unknown layer " + ReadContext::Describe(value) +
                      SuggestName(value.AsString(), fieldio::LayerNames()));
    } else if (fieldio::ReadInt(value, layer, ctx) && (layer < 0 || layer >= Layers::COUNT)) {
        ctx.Error("layer " + value.Dump() + " is out of range 0..31");
        // Back to the "nothing to set" mark: a value of 40 has been decoded into layer by now and
        // would otherwise reach SetLayer after its error.
        layer = -1;
    }
    if (layer >= 0) obj->SetLayer(layer);
}

void ReadActive(const JsonValue& value, GameObject* obj, ReadContext& ctx) {
    bool active = true;
    if (fieldio::ReadBool(value, active, ctx)) obj->SetActive(active);
}

void ReadKeep(const JsonValue& value, GameObject* obj, ReadContext& ctx) {
    bool keep = false;
    if (fieldio::ReadBool(value, keep, ctx)) obj->SetKeepOnSceneLoad(keep);
}

void ReadPosition(const JsonValue& value, GameObject* obj, ReadContext& ctx) {
    Vec3 p;
    if (fieldio::ReadVec3(value, p, ctx) && CheckRange(p, Coordinates(), ctx)) obj->transform()->SetLocalPosition(p);
}

// A number turns about z; three numbers are Euler angles.
void ReadRotation(const JsonValue& value, GameObject* obj, ReadContext& ctx) {
    // A plain 90 becomes the Euler angles (0, 0, 90), so any turn about x or y that the object had
    // is replaced by zero.
    if (value.is_number()) {
        float z = 0;
        if (fieldio::ReadFloat(value, z, ctx) && CheckRange(z, TRANSFORM_ANGLE, ctx))
            obj->transform()->SetLocalEulerAngles({0, 0, z});
    } else if (value.is_array() && value.size() == 3) {
        // The size is tested before this point because ReadVec3 also takes two numbers, as
        // ReadScale relies on; a rotation [10, 20] must end in the error below.
        Vec3 r;
        if (fieldio::ReadVec3(value, r, ctx) && CheckRange(r, TRANSFORM_ANGLE, ctx))
            obj->transform()->SetLocalEulerAngles(r);
    } else {
        ctx.Error("expected a rotation (z degrees, or [x, y, z]), got " + ReadContext::Describe(value));
    }
}

// A number scales evenly; two numbers leave z at 1.
void ReadScale(const JsonValue& value, GameObject* obj, ReadContext& ctx) {
    if (value.is_number()) {
        // A single number sets z too: 2 gives (2, 2, 2), while [2, 2] gives (2, 2, 1).
        float k = 1;
        if (fieldio::ReadFloat(value, k, ctx) && CheckRange(k, Coordinates(), ctx))
            obj->transform()->SetLocalScale({k, k, k});
        return;
    }
    Vec3 s;
    if (fieldio::ReadVec3(value, s, ctx) && CheckRange(s, Coordinates(), ctx)) {
        // Two numbers say nothing about z, so it is set here whatever ReadVec3 left in it: [2, 3]
        // becomes (2, 3, 1).
        if (value.size() == 2) s.z = 1;
        obj->transform()->SetLocalScale(s);
    }
}

// The writers return an empty Json for a property at its default, such as layer 0 or the tag
// "Untagged"; the name has no default and is written as it is. A default changed in one place must
// match here, or the value would be left out wrongly. The copiers carry defaults over as well, so
// they also overwrite what the target had.
const std::vector<ObjectKey> KEYS = {
    {"name", nullptr, ReadName, [](const GameObject* o) -> Json { return o->name(); },
     [](const GameObject* from, GameObject* to) { to->SetName(from->name()); }},
    {"tag", "tag", ReadTag,
     [](const GameObject* o) -> Json { return o->tag() == "Untagged" ? Json() : Json(o->tag()); },
     [](const GameObject* from, GameObject* to) { to->SetTag(from->tag()); }},
    {"layer", "layer", ReadLayer, [](const GameObject* o) -> Json { return o->layer() ? Json(o->layer()) : Json(); },
     [](const GameObject* from, GameObject* to) { to->SetLayer(from->layer()); }},
    {"active", "inactive", ReadActive,
     [](const GameObject* o) -> Json { return o->activeSelf() ? Json() : Json(false); },
     [](const GameObject* from, GameObject* to) { to->SetActive(from->activeSelf()); }},
    {"keepOnSceneLoad", "keep", ReadKeep,
     [](const GameObject* o) -> Json { return o->keepOnSceneLoad() ? Json(true) : Json(); },
     [](const GameObject* from, GameObject* to) { to->SetKeepOnSceneLoad(from->keepOnSceneLoad()); }},
    {"position", "pos", ReadPosition,
     [](const GameObject* o) -> Json {
         // The comparison is exact, so even a tiny offset from the origin is written.
         Vec3 p = o->transform()->localPosition();
         return p == Vec3{} ? Json() : Vec(p);
     },
     [](const GameObject* from, GameObject* to) {
         to->transform()->SetLocalPosition(from->transform()->localPosition());
     }},
    {"rotation", "rot", ReadRotation,
     [](const GameObject* o) -> Json {
         // Written as three numbers whichever form was read, which ReadRotation accepts again.
         Vec3 r = o->transform()->localEulerAngles();
         return r == Vec3{} ? Json() : Vec(r);
     },
     [](const GameObject* from, GameObject* to) {
         to->transform()->SetLocalEulerAngles(from->transform()->localEulerAngles());
     }},
    {"scale", "scale", ReadScale,
     [](const GameObject* o) -> Json {
         // The neutral scale is one on each axis, so a scale of zero is written out.
         Vec3 s = o->transform()->localScale();
         return s == Vec3{1, 1, 1} ? Json() : Vec(s);
     },
     [](const GameObject* from, GameObject* to) { to->transform()->SetLocalScale(from->transform()->localScale()); }},
};
}  // namespace

const std::vector<ObjectKey>& ObjectKeys() {
    return KEYS;
}

// An exact, case-sensitive search; nullptr means the key is not one of these. The result points
// into the constant table, so callers may keep it and must not free it.
const ObjectKey* FindObjectKey(std::string_view key) {
    for (const ObjectKey& k : KEYS)
        if (key == k.name) return &k;
    return nullptr;
}

}  // namespace eng
