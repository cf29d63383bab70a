#pragma once
// Pixels in memory: the one picture behind sprites, text and generated shapes. An image is shared
// (std::shared_ptr) by every sprite cut from it; each RenderDevice uploads it to a texture of its
// own once and again only when the revision moves on. Pixels are 32-bit ARGB, not premultiplied.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

namespace eng {

class Image {
public:
    /// A transparent image of that size.
    Image(int width, int height);
    /// Takes over a surface (converted to ARGB8888 when it is in another format).
    explicit Image(SDL_Surface* surface);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    /// A render target of that size: cameras and code draw into it on the device (see
    /// RenderDevice::DrawInto), and sprites show it like any image. Its pixels here are what was
    /// last read back (RenderDevice::ReadTarget); after Touch they are uploaded over the target.
    static std::shared_ptr<Image> RenderTarget(int width, int height);
    bool isRenderTarget() const { return renderTarget_; }

    /// The longest side an image file may declare.
    static constexpr uint32_t MAX_SIDE = 4096;
    /// The longest side of an image made in memory; larger sizes are made this large.
    static constexpr int MAX_MADE_SIDE = 8192;

    /// Loads a PNG, JPEG or BMP file of at most MAX_SIDE pixels a side, checked from its header
    /// before it is decoded; nullptr with the reason in error.
    static std::shared_ptr<Image> Load(const std::string& path, std::string& error);
    /// The size a picture file declares in its header, checked as Load checks it, without decoding.
    static bool ReadSize(const std::string& path, int& width, int& height, std::string& error);

    /// The budget of decoded pictures alive at once, in bytes: a picture that would take the total
    /// past it is refused by Load, so many large pictures cannot take gigabytes together.
    static constexpr size_t PICTURE_BUDGET_BYTES = 256u * 1024 * 1024;
    /// Bytes of decoded pictures (those from Load) alive now.
    static size_t pictureBytes();

    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    SDL_Surface* surface() const { return surface_; }
    /// The pixel at (x, y), y down from the top row; 0 outside.
    uint32_t Pixel(int x, int y) const;
    uint8_t Alpha(int x, int y) const { return static_cast<uint8_t>(Pixel(x, y) >> 24); }
    void SetPixel(int x, int y, uint32_t argb);
    /// A process-wide number that never repeats; devices key their textures by it.
    uint64_t id() const { return id_; }
    /// Grows when the pixels change (call Touch after writing), so devices upload again.
    uint64_t revision() const { return revision_; }
    void Touch() { ++revision_; }
    /// Writes the image as a PNG.
    bool SavePng(const std::string& path) const;

private:
    SDL_Surface* surface_;
    uint64_t id_;
    uint64_t revision_ = 0;
    bool renderTarget_ = false;
    size_t budgeted_ = 0;  // bytes counted against the picture budget
};

}  // namespace eng
