#include "engine/render/Image.h"

#include <SDL_image.h>

#include <atomic>
#include <cstdio>
#include <utility>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace eng {
namespace {
uint64_t NextImageId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

uint32_t BigEndian(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | static_cast<uint8_t>(b[at + i]);
    return v;
}

uint32_t LittleEndian(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b[at + i]);
    return v;
}

// The size a JPEG's frame header declares, from the first start-of-frame marker.
bool JpegSize(const std::string& b, uint32_t& w, uint32_t& h) {
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (static_cast<uint8_t>(b[at]) != 0xFF) return false;
        uint8_t marker = static_cast<uint8_t>(b[at + 1]);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // markers without a length
            at += 2;
            continue;
        }
        uint32_t length = BigEndian(b, at + 2, 2);
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > b.size()) return false;
            h = BigEndian(b, at + 5, 2);
            w = BigEndian(b, at + 7, 2);
            return true;
        }
        if (length < 2) return false;
        at += 2 + length;
    }
    return false;
}

// The width and height an image file's header declares, read before anything is decoded, so a
// small file that claims a huge picture is refused instead of allocated. Only the formats the
// content uses are read; anything else is refused by name.
bool DeclaredSize(const std::string& b, uint32_t& w, uint32_t& h, std::string& error) {
    static const char PNG[] = "\x89PNG\r\n\x1a\n";
    if (b.size() >= 24 && b.compare(0, 8, PNG, 8) == 0) {
        if (b.compare(12, 4, "IHDR") != 0) {
            error = "a PNG file without its header";
            return false;
        }
        w = BigEndian(b, 16, 4);
        h = BigEndian(b, 20, 4);
        return true;
    }
    if (b.size() >= 4 && static_cast<uint8_t>(b[0]) == 0xFF && static_cast<uint8_t>(b[1]) == 0xD8) {
        if (JpegSize(b, w, h)) return true;
        error = "a JPEG file without a frame header";
        return false;
    }
    if (b.size() >= 26 && b.compare(0, 2, "BM") == 0) {
        w = LittleEndian(b, 18, 4);
        uint32_t rows = LittleEndian(b, 22, 4);
        h = rows > 0x7FFFFFFFu ? 0u - rows : rows;  // negative heights are top-down pictures
        return true;
    }
    error = "not a PNG, JPEG or BMP file";
    return false;
}
// Fully clear pixels take the colour of their coloured neighbours (alpha stays 0), a few pixels
// deep. A renderer that filters while scaling mixes a border pixel with the clear one beside it;
// a clear pixel left black (as picture tools save them) then shows as a dark line along the edge.
void BleedIntoClear(SDL_Surface* s, int depth) {
    const int w = s->w, h = s->h;
    auto at = [&](int x, int y) -> uint32_t& {
        return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch)[x];
    };
    std::vector<uint8_t> coloured(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) coloured[static_cast<size_t>(y) * w + x] = (at(x, y) >> 24) != 0;
    std::vector<std::pair<int, uint32_t>> filled;
    for (int pass = 0; pass < depth; ++pass) {
        filled.clear();
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (coloured[static_cast<size_t>(y) * w + x]) continue;
                uint32_t r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h || !coloured[static_cast<size_t>(ny) * w + nx])
                            continue;
                        uint32_t c = at(nx, ny);
                        r += (c >> 16) & 0xFF, g += (c >> 8) & 0xFF, b += c & 0xFF, ++n;
                    }
                }
                if (n) filled.emplace_back(y * w + x, ((r / n) << 16) | ((g / n) << 8) | (b / n));
            }
        }
        if (filled.empty()) break;
        for (auto [i, rgb] : filled) {
            at(i % w, i / w) = rgb;  // alpha 0
            coloured[static_cast<size_t>(i)] = 1;
        }
    }
}

}  // namespace

namespace {
// Callers bound their pictures (files, text, targets); this is the last guard against one that
// does not, so a wrong size is a smaller picture and a log line rather than an abort.
int MadeSide(int side) {
    if (side > Image::MAX_MADE_SIDE) {
        LogErrorOnce("images: a picture side of " + std::to_string(side) + " pixels is made " +
                     std::to_string(Image::MAX_MADE_SIDE));
        return Image::MAX_MADE_SIDE;
    }
    return side > 0 ? side : 1;
}
}  // namespace

Image::Image(int width, int height)
    : surface_(SDL_CreateRGBSurfaceWithFormat(0, MadeSide(width), MadeSide(height), 32, SDL_PIXELFORMAT_ARGB8888)),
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

std::shared_ptr<Image> Image::RenderTarget(int width, int height) {
    auto image = std::make_shared<Image>(width, height);
    image->renderTarget_ = true;
    return image;
}

namespace {
std::atomic<size_t> pictureBytesAlive{0};

bool CheckedSize(const std::string& bytes, uint32_t& w, uint32_t& h, std::string& error) {
    if (!DeclaredSize(bytes, w, h, error)) return false;
    if (w == 0 || h == 0 || w > Image::MAX_SIDE || h > Image::MAX_SIDE) {
        error = "the picture claims " + std::to_string(w) + " x " + std::to_string(h) + " pixels; images are at most " +
                std::to_string(Image::MAX_SIDE) + " x " + std::to_string(Image::MAX_SIDE);
        return false;
    }
    return true;
}
}  // namespace

Image::~Image() {
    pictureBytesAlive -= budgeted_;
    SDL_FreeSurface(surface_);
}

size_t Image::pictureBytes() {
    return pictureBytesAlive;
}

bool Image::ReadSize(const std::string& path, int& width, int& height, std::string& error) {
    std::string bytes;
    if (std::string why; !ReadFile(path, bytes, FileKind::Picture, &why)) {
        error = "cannot read " + path + ": " + why;
        return false;
    }
    uint32_t w = 0, h = 0;
    if (!CheckedSize(bytes, w, h, error)) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

std::shared_ptr<Image> Image::Load(const std::string& path, std::string& error) {
    std::string bytes;
    if (std::string why; !ReadFile(path, bytes, FileKind::Picture, &why)) {
        error = "cannot read " + path + ": " + why;
        return nullptr;
    }
    uint32_t w = 0, h = 0;
    if (!CheckedSize(bytes, w, h, error)) return nullptr;
    const size_t decoded = static_cast<size_t>(w) * h * 4;
    if (pictureBytesAlive + decoded > PICTURE_BUDGET_BYTES) {
        error = "the picture (" + std::to_string(w) + " x " + std::to_string(h) + ", " + ByteSizeText(decoded) +
                " decoded) would take the pictures loaded past their budget of " + ByteSizeText(PICTURE_BUDGET_BYTES) +
                " (" + ByteSizeText(pictureBytesAlive) + " in use)";
        return nullptr;
    }
    SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!s) {
        error = IMG_GetError();
        return nullptr;
    }
    auto image = std::make_shared<Image>(s);
    image->budgeted_ = decoded;
    pictureBytesAlive += decoded;
    BleedIntoClear(image->surface(), 3);
    return image;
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
