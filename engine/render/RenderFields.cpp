/*
 * Reads the render area's value types out of JSON and ties the names "sprite" and "font" to
 * loaders. The range and burst readers build their result in locals and assign the output only
 * when every part was read, so a failed read leaves the caller's value as it was. Errors go to the
 * ReadContext, and each Push is matched by a Pop before the reader returns, which keeps the
 * context's path right for whatever is read next.
 */
#include "engine/render/RenderFields.h"

#include "engine/render/FontLibrary.h"
#include "engine/render/SpriteLibrary.h"

namespace eng {

void RegisterRenderAssetKinds() {
    Assets::RegisterKind<Sprite>("sprite", [](const std::string& name, std::string& error) -> std::shared_ptr<Sprite> {
        SpritePtr s = SpriteLibrary::Get(name, error);
        // Sprites are never changed once made; the asset slot simply has no const form.
        return std::const_pointer_cast<Sprite>(s);
    });
    Assets::RegisterKind<FontFace>("font",
                                   [](const std::string& name, std::string& error) -> std::shared_ptr<FontFace> {
                                       // Position 0 makes rfind test the start of the name only.
                                       // "font:emoji" loses its first five characters and becomes
                                       // "emoji"; a bare "emoji" passes unchanged.
                                       std::string font = name.rfind("font:", 0) == 0 ? name.substr(5) : name;
                                       if (!FontLibrary::Has(font)) {
                                           error = "no such font (font:default or font:emoji)";
                                           return nullptr;
                                       }
                                       return std::make_shared<FontFace>(FontFace{font});
                                   });
}

// A null sprite becomes an empty reference; otherwise the reference carries the sprite's own name,
// so it can be written back as data.
AssetRef<Sprite> SpriteAsset(const SpritePtr& sprite) {
    if (!sprite) return {};
    return AssetRef<Sprite>(sprite->name(), std::const_pointer_cast<Sprite>(sprite));
}

namespace fieldio {

bool ReadFloatRange(const JsonValue& j, FloatRange& out, ReadContext& ctx) {
    if (j.is_number()) {
        float v;
        if (!ReadFloat(j, v, ctx)) return false;
        out = FloatRange(v);
        return true;
    }
    // The size is tested before the elements are indexed, so [1] or [1, 2, 3] is refused as a
    // whole.
    if (!(j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number())) {
        ctx.Error("expected a number or [min, max], got " + ReadContext::Describe(j));
        return false;
    }
    float a = 0, b = 0;
    ctx.Push(size_t{0});
    bool ok = ReadFloat(j[0], a, ctx);
    ctx.Pop();
    ctx.Push(size_t{1});
    // The read stands before "&& ok" so that the second element is still checked, and its error
    // reported, when the first one failed.
    ok = ReadFloat(j[1], b, ctx) && ok;
    ctx.Pop();
    if (ok) out = FloatRange(a, b);
    return ok;
}

bool ReadColorRange(const JsonValue& j, ColorRange& out, ReadContext& ctx) {
    // A colour may itself be an array, so a length of two is not enough: the first element
    // decides. [[1, 0, 0], [0, 0, 1]] is a pair, while [1, 0] goes to ReadColor as a single
    // colour.
    bool pair = j.is_array() && j.size() == 2 && (j[0].is_array() || j[0].is_string());
    if (!pair) {
        Color c;
        if (!ReadColor(j, c, ctx)) return false;
        out = ColorRange(c);
        return true;
    }
    Color a, b;
    ctx.Push(size_t{0});
    bool ok = ReadColor(j[0], a, ctx);
    ctx.Pop();
    ctx.Push(size_t{1});
    ok = ReadColor(j[1], b, ctx) && ok;
    ctx.Pop();
    if (ok) out = ColorRange(a, b);
    return ok;
}

bool ReadBurst(const JsonValue& j, ParticleBurst& out, ReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("expected a burst {\"time\", \"count\", \"cycles\", \"interval\"}, got " + ReadContext::Describe(j));
        return false;
    }
    // Keys the object leaves out keep the defaults of ParticleBurst: {"count": 30} changes the
    // count alone.
    ParticleBurst b;
    bool ok = true;
    for (const JsonMember& m : Members(j)) {
        ctx.Push(m.key);
        if (m.key == "time")
            ok = ReadFloat(m.value, b.time, ctx) && ok;
        else if (m.key == "count")
            ok = ReadInt(m.value, b.count, ctx) && ok;
        else if (m.key == "cycles")
            ok = ReadInt(m.value, b.cycles, ctx) && ok;
        else if (m.key == "interval")
            ok = ReadFloat(m.value, b.interval, ctx) && ok;
        else {
            // A misspelt key fails the burst, but the loop goes on, so one load reports every bad
            // key.
            ctx.Error("unknown burst key \"" + std::string(m.key) + "\" (time, count, cycles, interval)");
            ok = false;
        }
        ctx.Pop();
    }
    if (ok) out = b;
    return ok;
}

}  // namespace fieldio
}  // namespace eng
