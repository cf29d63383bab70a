#include "engine/render/Image.h"

#include <SDL_image.h>

#include <atomic>
#include <cstdio>

#include "engine/core/Assert.h"
#include "engine/core/Files.h"

namespace eng {
namespace {
uint64_t NextImageId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}
}  // namespace

Image::Image(int width, int height)
    : surface_(SDL_CreateRGBSurfaceWithFormat(0, width > 0 ? width : 1, height > 0 ? height : 1, 32,
                                              SDL_PIXELFORMAT_ARGB8888)),
      id_(NextImageId()) {
    ENG_ASSERT(surface_ != nullptr, std::string("cannot make an image: ") + SDL_GetError());
    SDL_FillRect(surface_, nullptr, 0);
}

Image::Image(SDL_Surface* surface) : surface_(surface), id_(NextImageId()) {
    ENG_ASSERT(surface_ != nullptr, "an image from no surface");
    if (surface_->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_ARGB8888, 0);
        ENG_ASSERT(converted != nullptr, std::string("cannot convert an image: ") + SDL_GetError());
        SDL_FreeSurface(surface_);
        surface_ = converted;
    }
    SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_BLEND);
}

Image::~Image() {
    SDL_FreeSurface(surface_);
}

std::shared_ptr<Image> Image::Load(const std::string& path, std::string& error) {
    std::string bytes;
    if (!ReadFile(path, bytes)) {
        error = "cannot read " + path;
        return nullptr;
    }
    SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!s) {
        error = IMG_GetError();
        return nullptr;
    }
    return std::make_shared<Image>(s);
}

uint32_t Image::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
    auto* row = static_cast<const uint8_t*>(surface_->pixels) + static_cast<ptrdiff_t>(y) * surface_->pitch;
    return reinterpret_cast<const uint32_t*>(row)[x];
}

void Image::SetPixel(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return;
    auto* row = static_cast<uint8_t*>(surface_->pixels) + static_cast<ptrdiff_t>(y) * surface_->pitch;
    reinterpret_cast<uint32_t*>(row)[x] = argb;
}

bool Image::SavePng(const std::string& path) const {
    // Written beside the target and renamed over it, so a run killed mid-write never leaves a
    // truncated picture where the old one was.
    std::string partial = path + ".partial";
    if (IMG_SavePNG(surface_, partial.c_str()) != 0) {
        std::remove(partial.c_str());
        return false;
    }
    if (std::rename(partial.c_str(), path.c_str()) != 0) {
        SDL_SetError("cannot rename %s to %s", partial.c_str(), path.c_str());
        std::remove(partial.c_str());
        return false;
    }
    return true;
}

}  // namespace eng
