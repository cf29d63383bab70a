#include "engine/render/SpriteLibrary.h"

#include <SDL_ttf.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Shapes.h"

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

SpritePtr MakeImage(const std::string& folder, const std::string& relative, std::string& error) {
    std::string path = folder + "/" + relative;
    auto image = Image::Load(path, error);
    if (!image) return nullptr;
    SDL_Rect rect{0, 0, image->width(), image->height()};
    Vec2 pivot{0.5f, 0.5f};
    float ppu = Sprite::DEFAULT_PIXELS_PER_UNIT;
    SpriteBorder border;
    std::ifstream meta(path + ".json");
    if (meta) {
        try {
            auto j = nlohmann::json::parse(meta, nullptr, true, true);
            ppu = j.value("pixelsPerUnit", ppu);
            if (j.contains("pivot")) pivot = {j["pivot"].at(0).get<float>(), j["pivot"].at(1).get<float>()};
            if (j.contains("border")) {
                auto& b = j["border"];
                border = {b.at(0).get<float>(), b.at(1).get<float>(), b.at(2).get<float>(),
                          b.at(3).get<float>()};
            }
        } catch (const std::exception& e) {
            error = path + ".json: " + e.what();
            return nullptr;
        }
    }
    return std::make_shared<Sprite>(image, rect, pivot, ppu, border);
}
}  // namespace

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

void SpriteLibrary::Add(std::string name, SpritePtr sprite) {
    state().sprites[std::move(name)] = std::move(sprite);
}

void SpriteLibrary::Clear() {
    state().sprites.clear();
}

SpritePtr SpriteLibrary::Get(std::string_view name) {
    State& s = state();
    auto it = s.sprites.find(name);
    if (it != s.sprites.end()) return it->second;
    SpritePtr sprite = Make(name);
    s.sprites.emplace(std::string(name), sprite);
    return sprite;
}

SpritePtr SpriteLibrary::Make(std::string_view name) {
    size_t colon = name.find(':');
    std::string kind(name.substr(0, colon == std::string_view::npos ? 0 : colon));
    std::string rest(colon == std::string_view::npos ? name : name.substr(colon + 1));
    std::string error;
    std::shared_ptr<Sprite> sprite;
    if (kind == "emoji") {
        auto made = MakeEmoji(rest);
        if (!made) error = "the emoji font cannot draw it";
        sprite = std::const_pointer_cast<Sprite>(made);
    } else if (kind == "shape") {
        sprite = std::const_pointer_cast<Sprite>(shapes::Make(rest));
        if (!sprite) {
            error = "unknown shape; known shapes are";
            for (auto n : shapes::Names()) error += " " + std::string(n);
        }
    } else if (kind == "image") {
        sprite = std::const_pointer_cast<Sprite>(MakeImage(ImageFolder(), rest, error));
    } else {
        error = "a sprite name starts with emoji:, shape: or image:";
    }
    if (!sprite) {
        LogErrorOnce("sprite \"" + std::string(name) + "\": " + error);
        return nullptr;
    }
    sprite->SetName(std::string(name));
    return sprite;
}

}  // namespace eng
