#pragma once
// Sprites by name, made on first use and shared afterwards:
//   "emoji:🍎"            a colour emoji (any sequence the emoji font draws as one picture), 1 unit tall
//   "shape:circle"        a generated shape (see Shapes.h), white so colour tints it
//                         (emoji and shapes are also copied onto shared pages, see Atlas.h)
//   "image:items/key.png" a picture under content/images, 100 pixels per unit; a file beside it,
//                         "key.png.json", may set { "pixelsPerUnit", "pivot": [x, y],
//                         "border": [left, bottom, right, top] }
//   "target:water@270x480" a render target of 270 x 480 pixels (512 x 512 without a size),
//                         100 pixels per unit, transparent until a camera or code draws into it;
//                         the same name is the same target
// A fault in a meta file is logged with its file, line, column and pointer; that setting keeps its
// default. An unknown or broken name is logged once and gives nullptr; the name is remembered, so asking
// again costs nothing.

#include <map>
#include <string>
#include <string_view>

#include "engine/data/JsonValue.h"
#include "engine/data/ReadContext.h"
#include "engine/render/Sprite.h"

namespace eng {

class SpriteLibrary {
public:
    /// The sprite of that name, or nullptr (logged once).
    static SpritePtr Get(std::string_view name);
    /// The same without logging: nullptr with the reason in error, for callers that report it
    /// with its place (the loader).
    static SpritePtr Get(std::string_view name, std::string& error);
    /// Makes a sprite known under a name (sprites made in code).
    static void Add(std::string name, SpritePtr sprite);
    /// Where "image:" paths start: the content folder's images/ unless set.
    static std::string ImageFolder();
    static void SetImageFolder(std::string folder);
    /// What an image's meta file sets.
    struct ImageMeta {
        float pixelsPerUnit = Sprite::DEFAULT_PIXELS_PER_UNIT;
        Vec2 pivot{0.5f, 0.5f};
        SpriteBorder border;
    };
    /// Reads a meta file into meta, reporting each fault through ctx (that setting is kept).
    /// Given the picture's size, borders wider or taller than it are a fault too (and dropped).
    static void ReadMeta(const JsonValue& doc, ReadContext& ctx, ImageMeta& meta, int width = 0, int height = 0);
    /// Forgets every sprite (tests; images stay alive while a renderer still holds them).
    static void Clear();

private:
    static SpritePtr Make(std::string_view name, std::string& error);
    struct Entry {
        SpritePtr sprite;
        std::string error;  ///< why it could not be made
    };
    struct State {
        std::map<std::string, Entry, std::less<>> sprites;
        std::string imageFolder;
    };
    static State& state();
};

}  // namespace eng
