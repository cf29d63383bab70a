/*
 * Turns a name into a shared sprite and remembers the answer, failures included. Get looks in the
 * map first; on a miss Make splits the name at its first colon and hands the rest to the maker for
 * emoji, shapes, images or targets, and the sprite or the reason is stored under the full name.
 * The map and the image folder live in one static State. Changing the folder leaves stored entries
 * alone, so SetImageFolder has to come before the first Get of an image it should affect.
 */
#include "engine/render/SpriteLibrary.h"

#include <SDL_ttf.h>

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/data/DataFile.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/NameSuggest.h"
#include "engine/data/Resources.h"
#include "engine/render/Atlas.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Shapes.h"
#include "engine/render/TextLayout.h"

namespace eng {
namespace {
constexpr float EMOJI_PIXELS_PER_UNIT = 128.0f;  // the strike's line height: one unit tall

SpritePtr MakeEmoji(const std::string& text) {
    TTF_Font* font = FontLibrary::Emoji();
    if (!font || text.empty()) return nullptr;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    auto image = std::make_shared<Image>(surface);
    return std::make_shared<Sprite>(image, EMOJI_PIXELS_PER_UNIT);
}

// Why text is no emoji sprite, with a hint at what was probably meant.
std::string EmojiProblem(const std::string& text) {
    std::string why = "the emoji font has no picture for \"" + text +
                      "\"; an emoji sprite is named by the emoji itself, as in \"emoji:🍎\"";
    // The text is compared with the shape names as well, for a shape asked for under the emoji
    // prefix.
    std::vector<std::string> shapeNames;
    for (auto n : shapes::Names()) shapeNames.emplace_back(n);
    std::string shape = NearestName(text, shapeNames);
    if (!shape.empty()) why += ", or did you mean \"shape:" + shape + "\"?";
    return why;
}

constexpr int DEFAULT_TARGET_SIZE = 512;
constexpr int MAX_TARGET_SIZE = static_cast<int>(Image::MAX_SIDE);

// "water" or "water@270x480".
SpritePtr MakeTarget(const std::string& rest, std::string& error) {
    int w = DEFAULT_TARGET_SIZE, h = DEFAULT_TARGET_SIZE;
    size_t at = rest.find('@');
    if (at != std::string::npos) {
        char tail = 0;
        // The final %c catches leftovers: "270x480" converts two items and passes, "270x480p"
        // converts three and "270" only one, so both are refused.
        if (std::sscanf(rest.c_str() + at + 1, "%dx%d%c", &w, &h, &tail) != 2 || w < 1 || h < 1 ||
            w > MAX_TARGET_SIZE || h > MAX_TARGET_SIZE) {
            error = "expected target:<name>@<width>x<height> with sizes from 1 to " + std::to_string(MAX_TARGET_SIZE);
            return nullptr;
        }
    }
    // at is 0 for a name such as "@270x480", which has a size but nothing before it.
    if (rest.empty() || at == 0) {
        error = "a render target needs a name";
        return nullptr;
    }
    // The name plays no part in the target itself; sharing comes from the map key. "target:water"
    // and "target:water@512x512" have the same size but are two separate targets.
    return std::make_shared<Sprite>(Image::RenderTarget(w, h));
}

SpritePtr MakeImage(const std::string& folder, const std::string& relative, std::string& error) {
    std::string path = folder + "/" + relative;
    auto image = Image::Load(path, error);
    if (!image) return nullptr;
    SDL_Rect rect{0, 0, image->width(), image->height()};
    SpriteLibrary::ImageMeta meta;
    // Meta faults go to their own list and not into error, so a picture with a bad meta file still
    // becomes a sprite, with defaults for the refused settings.
    std::vector<LoadError> errors;
    DataFile::Read(
        path + ".json", Resources::DisplayName(path + ".json"),
        [&](const JsonValue& doc, ReadContext& ctx) { SpriteLibrary::ReadMeta(doc, ctx, meta, rect.w, rect.h); },
        errors);
    ReportLoadErrors(errors, true);
    return std::make_shared<Sprite>(image, rect, meta.pivot, meta.pixelsPerUnit, meta.border);
}
}  // namespace

namespace {
constexpr float MAX_PIVOT = 100;
}  // namespace

// Each value is written to meta only after it has passed its checks, so a fault leaves that
// setting as it was and the other keys are still read. Every Push is paired with a Pop, which
// keeps the reported place on the member at hand.
void SpriteLibrary::ReadMeta(const JsonValue& doc, ReadContext& ctx, ImageMeta& meta, int width, int height) {
    if (!doc.is_object()) {
        ctx.Error("expected an object { \"pixelsPerUnit\", \"pivot\", \"border\" }, got " + ReadContext::Describe(doc));
        return;
    }
    for (const JsonMember& m : Members(doc)) {
        ctx.Push(m.key);
        if (m.key == "pixelsPerUnit") {
            float ppu = 0;
            if (fieldio::ReadFloat(m.value, ppu, ctx)) {
                if (ppu >= 1 && ppu <= 10000)
                    meta.pixelsPerUnit = ppu;
                else
                    ctx.Error("expected a number from 1 to 10000, got " + m.value.Dump());
            }
        } else if (m.key == "pivot") {
            // In shares of the picture: a pivot far outside it puts the sprite out of sight.
            Vec2 pivot;
            if (fieldio::ReadVec2(m.value, pivot, ctx)) {
                if (std::fabs(pivot.x) <= MAX_PIVOT && std::fabs(pivot.y) <= MAX_PIVOT)
                    meta.pivot = pivot;
                else
                    ctx.Error("expected [x, y] with numbers from -100 to 100, got " + m.value.Dump());
            }
        } else if (m.key == "border") {
            // ok stays true only while nothing is wrong. The first bad side ends the loop and also
            // skips the size check and the assignment, so a border is taken whole or not at all.
            bool ok = m.value.is_array() && m.value.size() == 4;
            if (!ok) ctx.Error("expected [left, bottom, right, top] in pixels, got " + ReadContext::Describe(m.value));
            float side[4] = {0, 0, 0, 0};
            for (size_t i = 0; ok && i < 4; ++i) {
                ctx.Push(i);
                if (!fieldio::ReadFloat(m.value[i], side[i], ctx)) {
                    ok = false;
                } else if (side[i] < 0) {
                    ctx.Error("a border cannot be negative");
                    ok = false;
                }
                // Reached after a bad side too, since the loop ends through its condition and not
                // by a break that would leave the index pushed.
                ctx.Pop();
            }
            // Opposite sides are checked as pairs: on an image 100 pixels wide, left 60 and right
            // 40 fit, 60 and 41 do not. The default width of 0 means the size is not known and
            // skips the check.
            if (ok && width > 0 && (side[0] + side[2] > width || side[1] + side[3] > height)) {
                ctx.Error("the borders are wider or taller than the image (" + std::to_string(width) + "x" +
                          std::to_string(height) + " pixels)");
                ok = false;
            }
            if (ok) meta.border = {side[0], side[1], side[2], side[3]};
        } else {
            ctx.Error("unknown key (pixelsPerUnit, pivot, border)");
        }
        ctx.Pop();
    }
}

SpriteLibrary::State& SpriteLibrary::state() {
    static State s;
    return s;
}

std::string SpriteLibrary::ImageFolder() {
    State& s = state();
    if (!s.imageFolder.empty()) return s.imageFolder;
    return Resources::ContentDir() + "/images";
}

void SpriteLibrary::SetImageFolder(std::string folder) {
    state().imageFolder = std::move(folder);
}

// Replaces whatever the name held, a remembered failure included. Holders of the earlier sprite
// keep it through their own pointer.
void SpriteLibrary::Add(std::string name, SpritePtr sprite) {
    state().sprites[std::move(name)] = Entry{std::move(sprite), {}};
}

void SpriteLibrary::Clear() {
    state().sprites.clear();
    AtlasPages::Clear();
}

SpritePtr SpriteLibrary::Get(std::string_view name) {
    std::string error;
    SpritePtr sprite = Get(name, error);
    if (!sprite) LogErrorOnce("sprite \"" + std::string(name) + "\": " + error);
    return sprite;
}

SpritePtr SpriteLibrary::Get(std::string_view name, std::string& error) {
    State& s = state();
    // The map's std::less<> lets it search by string_view, so a hit builds no std::string.
    auto it = s.sprites.find(name);
    if (it == s.sprites.end()) {
        std::string reason;
        SpritePtr made = Make(name, reason);
        // A failure is stored as a null sprite with its reason. An image file that appears later
        // is therefore not picked up under that name until Clear or Add.
        it = s.sprites.emplace(std::string(name), Entry{made, reason}).first;
    }
    // error is written only on failure; after a success the caller's string is unchanged.
    if (!it->second.sprite) error = it->second.error;
    return it->second.sprite;
}

SpritePtr SpriteLibrary::Make(std::string_view name, std::string& error) {
    size_t colon = name.find(':');
    // Without a colon kind is empty, which leads to the last branch. Only the first colon splits,
    // so later ones stay in rest.
    std::string kind(name.substr(0, colon == std::string_view::npos ? 0 : colon));
    std::string rest(colon == std::string_view::npos ? name : name.substr(colon + 1));
    std::shared_ptr<Sprite> sprite;
    if (kind == "emoji") {
        auto runs = TextLayout::SplitRuns(rest);
        // The text has to come back as one flagged run that covers all of it; mixed text is
        // refused here before the font is asked.
        bool drawable = runs.size() == 1 && runs[0].second && runs[0].first == rest;
        auto made = drawable ? MakeEmoji(rest) : nullptr;
        if (!made) error = EmojiProblem(rest);
        AtlasPages::Pack(made);
        // The const is cast away only so that SetName can be called below. The makers create the
        // object as a non-const Sprite, which makes that write legal.
        sprite = std::const_pointer_cast<Sprite>(made);
    } else if (kind == "shape") {
        sprite = std::const_pointer_cast<Sprite>(shapes::Make(rest));
        AtlasPages::Pack(sprite);
        if (!sprite) {
            error = "unknown shape; known shapes are";
            for (auto n : shapes::Names()) error += " " + std::string(n);
        }
    } else if (kind == "image") {
        if (!Resources::StaysInside(rest))
            error = "an image is named by its path inside the images folder, without \"..\" or a leading \"/\"";
        else
            sprite = std::const_pointer_cast<Sprite>(MakeImage(ImageFolder(), rest, error));
    } else if (kind == "target") {
        sprite = std::const_pointer_cast<Sprite>(MakeTarget(rest, error));
    } else {
        error = "a sprite name starts with emoji:, shape:, image: or target:";
    }
    if (!sprite) return nullptr;
    // The full name is kept, prefix included, so passing name() to Get finds the same entry.
    sprite->SetName(std::string(name));
    return sprite;
}

}  // namespace eng
