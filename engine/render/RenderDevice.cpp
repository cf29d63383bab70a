#include "engine/render/RenderDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Log.h"

namespace eng {
namespace {
constexpr uint64_t COLLECT_EVERY = 300;  // frames between sweeps of textures whose image is gone

Uint8 Channel(float v) { return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f); }
}  // namespace

RenderDevice::RenderDevice(SDL_Renderer* renderer, SDL_Window* window, SDL_Surface* surface)
    : renderer_(renderer), window_(window), surface_(surface) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    UpdateLayout();
}

RenderDevice::~RenderDevice() {
    for (auto& [id, e] : textures_) SDL_DestroyTexture(e.texture);
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

std::unique_ptr<RenderDevice> RenderDevice::CreateOffscreen(int width, int height, std::string& error) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = std::string("cannot make an offscreen picture: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        error = std::string("cannot make the software renderer: ") + SDL_GetError();
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<RenderDevice>(new RenderDevice(renderer, nullptr, surface));
}

std::unique_ptr<RenderDevice> RenderDevice::CreateForWindow(SDL_Window* window, bool software, std::string& error) {
    SDL_Renderer* renderer = nullptr;
    if (!software) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return nullptr;
    }
    auto device = std::unique_ptr<RenderDevice>(new RenderDevice(renderer, window, nullptr));
    Log("render: the window is drawn by the " + device->name() + " renderer");
    return device;
}

std::string RenderDevice::name() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "unknown";
}

SDL_Rect RenderDevice::GameAreaFor(int w, int h) {
    if (w <= 0 || h <= 0) return {0, 0, std::max(w, 0), std::max(h, 0)};
    float aspect = static_cast<float>(w) / static_cast<float>(h);
    int gw = w, gh = h;
    if (aspect > MAX_ASPECT + 1e-4f) gw = static_cast<int>(std::lround(h * MAX_ASPECT));
    if (aspect < MIN_ASPECT - 1e-4f) gh = static_cast<int>(std::lround(w / MIN_ASPECT));
    return {(w - gw) / 2, (h - gh) / 2, gw, gh};
}

void RenderDevice::UpdateLayout() {
    SDL_GetRendererOutputSize(renderer_, &outputW_, &outputH_);
    area_ = GameAreaFor(outputW_, outputH_);
    Input::SetScreenSize(area_.w, area_.h);
}

void RenderDevice::MapEventToGameArea(SDL_Event& e) const {
    if (!window_) return;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    // Mouse events come in window points; the output may have more pixels (high density).
    float sx = ww > 0 ? static_cast<float>(outputW_) / ww : 1, sy = wh > 0 ? static_cast<float>(outputH_) / wh : 1;
    auto mapX = [&](Sint32 x) { return static_cast<Sint32>(std::lround(x * sx)) - area_.x; };
    auto mapY = [&](Sint32 y) { return static_cast<Sint32>(std::lround(y * sy)) - area_.y; };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            e.button.x = mapX(e.button.x);
            e.button.y = mapY(e.button.y);
            break;
        case SDL_MOUSEMOTION:
            e.motion.x = mapX(e.motion.x);
            e.motion.y = mapY(e.motion.y);
            e.motion.xrel = static_cast<Sint32>(std::lround(e.motion.xrel * sx));
            e.motion.yrel = static_cast<Sint32>(std::lround(e.motion.yrel * sy));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            // Fingers come as fractions of the window; make them fractions of the game area.
            if (area_.w > 0 && area_.h > 0) {
                e.tfinger.x = (e.tfinger.x * outputW_ - area_.x) / area_.w;
                e.tfinger.y = (e.tfinger.y * outputH_ - area_.y) / area_.h;
                e.tfinger.dx = e.tfinger.dx * outputW_ / area_.w;
                e.tfinger.dy = e.tfinger.dy * outputH_ / area_.h;
            }
            break;
        default: break;
    }
}

void RenderDevice::BeginFrame() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w != outputW_ || h != outputH_) UpdateLayout();
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderSetViewport(renderer_, &area_);
    if (++frames_ % COLLECT_EVERY == 0) CollectTextures();
}

void RenderDevice::Fill(Color c) {
    SDL_SetRenderDrawColor(renderer_, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
    SDL_BlendMode mode;
    SDL_GetRenderDrawBlendMode(renderer_, &mode);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, mode);
}

void RenderDevice::Draw(const DrawList& list) {
    const auto& vertices = list.vertices();
    const auto& indices = list.indices();
    const auto& commands = list.commands();
    const auto& order = list.order();
    for (size_t n = 0; n < commands.size(); ++n) {
        const DrawCommand& c = commands[order.size() == commands.size() ? order[n] : n];
        if (c.indexCount == 0) continue;
        SDL_Texture* texture = c.image ? TextureFor(c.image) : nullptr;
        if (c.image && !texture) continue;
        if (texture) SDL_SetTextureBlendMode(texture, c.blend);
        SDL_RenderGeometry(renderer_, texture, vertices.data() + c.firstVertex, static_cast<int>(c.vertexCount),
                           indices.data() + c.firstIndex, static_cast<int>(c.indexCount));
    }
}

void RenderDevice::Present() {
    if (!surface_) SDL_RenderPresent(renderer_);
}

std::shared_ptr<Image> RenderDevice::ReadPixels() const {
    auto image = std::make_shared<Image>(area_.w, area_.h);
    SDL_Surface* s = image->surface();
    // Read relative to the whole output: the viewport is reset so the rectangle means output pixels.
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    SDL_RenderSetViewport(renderer_, nullptr);
    if (SDL_RenderReadPixels(renderer_, &area_, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0)
        LogError(std::string("screenshot: cannot read the picture: ") + SDL_GetError());
    SDL_RenderSetViewport(renderer_, &viewport);
    // A screenshot is what a player sees: opaque.
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) row[x] |= 0xFF000000u;
    }
    image->Touch();
    return image;
}

SDL_Texture* RenderDevice::TextureFor(const std::shared_ptr<Image>& image) {
    TextureEntry& e = textures_[image->id()];
    if (e.texture && e.revision == image->revision()) return e.texture;
    if (e.texture && e.revision != image->revision()) {
        int w = 0, h = 0;
        SDL_QueryTexture(e.texture, nullptr, nullptr, &w, &h);
        if (w == image->width() && h == image->height() &&
            SDL_UpdateTexture(e.texture, nullptr, image->surface()->pixels, image->surface()->pitch) == 0) {
            e.revision = image->revision();
            return e.texture;
        }
        SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
    }
    e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image->width(),
                                  image->height());
    if (e.texture &&
        SDL_UpdateTexture(e.texture, nullptr, image->surface()->pixels, image->surface()->pitch) != 0) {
        SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
    }
    if (!e.texture) {
        LogErrorOnce(std::string("render: cannot make a texture: ") + SDL_GetError());
        textures_.erase(image->id());
        return nullptr;
    }
    SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    e.image = image;
    e.revision = image->revision();
    return e.texture;
}

void RenderDevice::CollectTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.image.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
