#pragma once
// How the render area's own value types read from and write to data files:
//   FloatRange      5 (a constant) or [min, max]
//   ColorRange      a colour, or [colour, colour] to pick between
//   ParticleBurst   { "time": 0, "count": 30, "cycles": 1, "interval": 0.1 }
// and the asset kinds "sprite" (SpriteLibrary names) and "font" (FontLibrary names).

#include <memory>
#include <string>

#include "engine/data/FieldCodec.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"

namespace eng {

/// The asset a "font:<name>" field names; the name is a FontLibrary font.
struct FontFace {
    std::string name;
};

/// Registers the "sprite" and "font" asset kinds (once at start-up; again is harmless).
void RegisterRenderAssetKinds();

/// A sprite field's value as data sees it, and back.
AssetRef<Sprite> SpriteAsset(const SpritePtr& sprite);
inline SpritePtr FromAsset(const AssetRef<Sprite>& asset) {
    return asset.shared();
}

namespace fieldio {
bool ReadFloatRange(const JsonValue& j, FloatRange& out, ReadContext& ctx);
bool ReadColorRange(const JsonValue& j, ColorRange& out, ReadContext& ctx);
bool ReadBurst(const JsonValue& j, ParticleBurst& out, ReadContext& ctx);
inline constexpr char FLOATRANGE_NAME[] = "number or [min, max]";
inline constexpr char COLORRANGE_NAME[] = "colour or [colour, colour]";
inline constexpr char BURST_NAME[] = "burst";
}  // namespace fieldio

template <>
struct FieldCodec<FloatRange> : PlainCodec<FloatRange, fieldio::ReadFloatRange, fieldio::FLOATRANGE_NAME> {
    static Json Write(const FloatRange& v, const WriteContext&) {
        return v.min == v.max ? Json(v.min) : Json::array({v.min, v.max});
    }
};
template <>
struct FieldCodec<ColorRange> : PlainCodec<ColorRange, fieldio::ReadColorRange, fieldio::COLORRANGE_NAME> {
    static Json Write(const ColorRange& v, const WriteContext&) {
        if (v.min == v.max) return fieldio::WriteColor(v.min);
        return Json::array({fieldio::WriteColor(v.min), fieldio::WriteColor(v.max)});
    }
};
template <>
struct FieldCodec<ParticleBurst> : PlainCodec<ParticleBurst, fieldio::ReadBurst, fieldio::BURST_NAME> {
    static Json Write(const ParticleBurst& b, const WriteContext&) {
        return Json{{"time", b.time}, {"count", b.count}, {"cycles", b.cycles}, {"interval", b.interval}};
    }
};

}  // namespace eng
