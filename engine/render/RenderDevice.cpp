/*
 * Draws lists of commands through an SDL renderer, either into a window or into an offscreen
 * surface, inside a centred game area of limited aspect. BeginFrame clears the output and sets the
 * viewport; Draw then walks the list batch by batch and sends each down one of three paths:
 * masked, picture by picture for the software renderer, or merged for accelerated ones. Textures
 * are made on first use, kept by image id and compared by revision, so changed pixels are uploaded
 * again. Code that draws elsewhere for a while switches with UseTarget and afterwards puts back
 * the target it found.
 */
#include "engine/render/RenderDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/render/Atlas.h"

namespace eng {
namespace {
constexpr uint64_t COLLECT_EVERY = 300;  // frames between sweeps of textures whose image is gone
}  // namespace

// Takes over the renderer and the surface, which the destructor frees; the window is only
// borrowed. Blending becomes the resting draw mode that other methods return to after changing it.
// When the renderer's info cannot be read, software_ stays false. UpdateLayout comes last because
// it asks the renderer for its output size.
RenderDevice::RenderDevice(SDL_Renderer* renderer, SDL_Window* window, SDL_Surface* surface)
    : renderer_(renderer), window_(window), surface_(surface) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    UpdateLayout();
}

// The order matters: SDL textures belong to their renderer and must go before it, and the
// offscreen surface goes last because the software renderer draws into it.
RenderDevice::~RenderDevice() {
    for (auto& [id, e] : textures_) Release(e);
    if (layer_) SDL_DestroyTexture(layer_);
    if (maskLayer_) SDL_DestroyTexture(maskLayer_);
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

// Until the device exists nobody else owns the surface, so a failed renderer has to free it here.
// The device gets no window, which turns event mapping off, and its surface tells Present that
// there is nothing to show.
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

// Tries an accelerated renderer with vsync unless software is asked for, and falls back to the
// software one when that fails. The error is set only when no renderer could be made at all.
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

// The largest centred rectangle within the aspect limits: a wide output gets bars left and right,
// a tall one above and below. If MAX_ASPECT were 2, an output of 1001 x 400 would give a width of
// 800 at x = 201 / 2 = 100, the odd pixel going to the right bar. The small tolerance keeps an
// output that already sits on a limit from being trimmed by float error. Empty or negative sizes
// give an empty area and never reach the division.
SDL_Rect RenderDevice::GameAreaFor(int w, int h) {
    if (w <= 0 || h <= 0) return {0, 0, std::max(w, 0), std::max(h, 0)};
    float aspect = static_cast<float>(w) / static_cast<float>(h);
    int gw = w, gh = h;
    if (aspect > MAX_ASPECT + 1e-4f) gw = static_cast<int>(std::lround(h * MAX_ASPECT));
    if (aspect < MIN_ASPECT - 1e-4f) gh = static_cast<int>(std::lround(w / MIN_ASPECT));
    return {(w - gw) / 2, (h - gh) / 2, gw, gh};
}

// Input is told the size of the game area, not of the output, to match the positions that
// MapEventToGameArea produces.
void RenderDevice::UpdateLayout() {
    SDL_GetRendererOutputSize(renderer_, &outputW_, &outputH_);
    area_ = GameAreaFor(outputW_, outputH_);
    Input::SetScreenSize(area_.w, area_.h);
}

// Rewrites mouse and finger events in place so that their origin is the game area's corner. With a
// window 800 points wide, an output of 1600 pixels and area_.x = 100, a click at x = 400 becomes
// 800 - 100 = 700. Nothing is clamped: a position over the bars comes out negative or beyond the
// area's size.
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
            // Movement is a difference of two positions, so it is scaled but the area's offset
            // drops out.
            e.motion.xrel = static_cast<Sint32>(std::lround(e.motion.xrel * sx));
            e.motion.yrel = static_cast<Sint32>(std::lround(e.motion.yrel * sy));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            // Fingers come as fractions of the window; make them fractions of the game area.
            if (area_.w > 0 && area_.h > 0) {
                // With an output 1600 wide and an area 1400 wide at x = 100, a finger at 0.25
                // becomes (400 - 100) / 1400, about 0.214. The deltas below are scaled without the
                // offset.
                e.tfinger.x = (e.tfinger.x * outputW_ - area_.x) / area_.w;
                e.tfinger.y = (e.tfinger.y * outputH_ - area_.y) / area_.h;
                e.tfinger.dx = e.tfinger.dx * outputW_ / area_.w;
                e.tfinger.dy = e.tfinger.dy * outputH_ / area_.h;
            }
            break;
        default: break;
    }
}

// Compares the output size each frame, so a resized window gets its new layout before anything is
// drawn. The clear covers the whole output and makes the bars black; only then is the viewport
// narrowed to the game area.
void RenderDevice::BeginFrame() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w != outputW_ || h != outputH_) UpdateLayout();
    UseTarget(nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderSetViewport(renderer_, &area_);
    drawCalls_ = 0;
    if (++frames_ % COLLECT_EVERY == 0) CollectTextures();
}

// Replaces what is there, alpha included, instead of blending over it, hence the switch to no
// blending and back. The rectangle covers the current viewport: the game area on the output, or
// the whole of a target.
void RenderDevice::Fill(Color c) {
    SDL_SetRenderDrawColor(renderer_, ChannelByte(c.r), ChannelByte(c.g), ChannelByte(c.b), ChannelByte(c.a));
    SDL_BlendMode mode;
    SDL_GetRenderDrawBlendMode(renderer_, &mode);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, mode);
}

// Picks how often the image should be halved before the software renderer draws it. A 400 x 400
// image shown at 100 x 100 has cross products of 160000 texels and 10000 pixels; the root of 16 is
// 4 texels per pixel, so level 2, the 100 x 100 copy. At 3 texels per pixel the logarithm is
// rounded down to level 1, so the copy is never smaller than what is shown.
int RenderDevice::LevelFor(const Image& image, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& d,
                           bool& shrunk) const {
    shrunk = false;
    if (!software_) return 0;
    // Texels per screen pixel, from a triangle's areas on screen and in the texture.
    auto cross = [](SDL_FPoint p, SDL_FPoint q, SDL_FPoint r) {
        return std::fabs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x));
    };
    float screen = cross(a.position, b.position, d.position);
    float texture = cross(a.tex_coord, b.tex_coord, d.tex_coord) * image.width() * image.height();
    // A triangle without area on screen or in the texture has no scale; leaving here also avoids
    // dividing by zero.
    if (screen <= 1e-6f || texture <= 1e-6f) return 0;
    float texelsPerPixel = std::sqrt(texture / screen);
    // Slightly below 1, so that a picture drawn at its own size still counts as shrunk when float
    // error puts the ratio just under 1.
    shrunk = texelsPerPixel >= 0.999f;
    return texelsPerPixel >= 2 ? static_cast<int>(std::floor(std::log2(texelsPerPixel))) : 0;
}

// Blend and scale mode are set again for each draw because they live on the cached texture, which
// commands with other modes share. Returns nullptr when no texture could be made, and callers then
// leave the piece out.
SDL_Texture* RenderDevice::Prepare(const DrawCommand& c, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& d,
                                   SDL_BlendMode blend) {
    bool shrunk = false;
    SDL_Texture* texture = TextureFor(c.image, LevelFor(*c.image, a, b, d, shrunk));
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, blend);
    // A halved copy already did the filtering; only enlargements need the slow filter.
    SDL_SetTextureScaleMode(texture, software_ && shrunk ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return texture;
}

void RenderDevice::Draw(const DrawList& list) {
    const auto& vertices = list.vertices();
    const auto& indices = list.indices();
    for (size_t n = 0, count = list.commands().size(); n < count;) {
        // Commands n up to but not including end form one batch. One whose commands all lack
        // indices is skipped and not counted.
        size_t end = list.BatchEnd(n);
        bool empty = true;
        for (size_t k = n; k < end && empty; ++k) empty = list.InOrder(k).indexCount == 0;
        if (empty) {
            n = end;
            continue;
        }
        // Counts batches, not SDL calls: the software and masked paths may issue many calls for
        // one.
        drawCalls_++;
        const DrawCommand& first = list.InOrder(n);
        if (first.mask != MaskMode::None && first.maskCount > 0) {
            DrawMasked(list, first);  // always a batch of its own
        } else if (software_) {
            // Picture by picture, each from its own image and its halved copies.
            for (size_t k = n; k < end; ++k) {
                const DrawCommand& c = list.InOrder(k);
                if (c.indexCount > 0)
                    DrawGeometry(c, vertices.data() + c.firstVertex, indices.data() + c.firstIndex, c.blend);
            }
        } else {
            DrawBatch(list, n, end);
        }
        n = end;
    }
}

// Draws a run of commands with a single SDL call. Texture and blend mode come from the first
// command and hold for the whole run, so the list must only batch commands that agree on both.
void RenderDevice::DrawBatch(const DrawList& list, size_t begin, size_t end) {
    const DrawCommand& first = list.InOrder(begin);
    SDL_Texture* texture = nullptr;
    if (first.image) {
        // An image may have a place on an atlas page, but the page's texture is right only if the
        // batch was formed for that page; otherwise the image's own texture is used.
        const AtlasPlacement* placed = AtlasPages::Find(*first.image);
        const bool onPage = placed && list.BatchImage(first) == placed->page.get();
        // Accelerated renderers filter by themselves: the level is always the image itself.
        texture = TextureFor(onPage ? placed->page : first.image, 0);
        if (!texture) return;
        SDL_SetTextureBlendMode(texture, first.blend);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, first.blend);
    }
    // The merged arrays are members, so their memory can serve the next batch.
    list.MergeBatch(begin, end, batchVertices_, batchIndices_);
    SDL_RenderGeometry(renderer_, texture, batchVertices_.data(), static_cast<int>(batchVertices_.size()),
                       batchIndices_.data(), static_cast<int>(batchIndices_.size()));
    // Back to the resting mode set in the constructor; textured batches changed only their
    // texture.
    if (!first.image) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// The indices count from the command's own first vertex, and v already points there, which lets
// DrawMasked pass a moved copy of the vertices with the same indices. The blend mode is a
// parameter for the same reason: a masked command is first drawn without blending. The command
// must have indices, since the mesh case reads the first three.
void RenderDevice::DrawGeometry(const DrawCommand& c, const SDL_Vertex* v, const int* idx, SDL_BlendMode blend) {
    int count = static_cast<int>(c.vertexCount);
    if (!c.image) {
        SDL_SetRenderDrawBlendMode(renderer_, blend);
        if (software_ && c.onlyQuads) {
            // Upright quads as filled rectangles: the software renderer's triangles would blend
            // them whatever the mode asks.
            for (uint32_t q = 0; q + 4 <= c.vertexCount; q += 4)
                if (!FillQuad(v + q)) SDL_RenderGeometry(renderer_, nullptr, v, count, idx + q / 4 * 6, 6);
        } else {
            SDL_RenderGeometry(renderer_, nullptr, v, count, idx, static_cast<int>(c.indexCount));
        }
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    } else if (software_ && c.onlyQuads) {
        // Quad by quad: particles of one system differ in size, and upright ones are copies.
        for (uint32_t q = 0; q + 4 <= c.vertexCount; q += 4) {
            // Each quad has four vertices and six indices, so the quad at vertex 8 starts at index
            // 8 / 4 * 6 = 12. Level and filter are chosen per quad from its first triangle; a quad
            // that CopyQuad turns down is drawn as two triangles.
            SDL_Texture* texture = Prepare(c, v[q], v[q + 1], v[q + 2], blend);
            if (!texture || CopyQuad(texture, v + q)) continue;
            SDL_RenderGeometry(renderer_, texture, v, count, idx + q / 4 * 6, 6);
        }
    } else if (SDL_Texture* texture = Prepare(c, v[idx[0]], v[idx[1]], v[idx[2]], blend)) {
        // For a general mesh the first triangle alone decided the level and filter for all of it.
        SDL_RenderGeometry(renderer_, texture, v, count, idx, static_cast<int>(c.indexCount));
    }
}

// Target changes go through here so that target_ stays true to what SDL draws to; DrawingSize and
// the callers that save and restore the target rely on it.
void RenderDevice::UseTarget(SDL_Texture* target) {
    target_ = target;
    SDL_SetRenderTarget(renderer_, target);
    // A target is drawn whole; the output only inside the game area.
    SDL_RenderSetViewport(renderer_, target ? nullptr : &area_);
}

void RenderDevice::DrawingSize(int& w, int& h) const {
    if (target_) {
        SDL_QueryTexture(target_, nullptr, nullptr, &w, &h);
    } else {
        w = area_.w;
        h = area_.h;
    }
}

// Makes sure both mask layers are at least w x h. They only grow, and each side on its own: layers
// of 300 x 100 asked for 200 x 150 become 300 x 150. Both are always made or dropped together, so
// checking layer_ alone is enough.
bool RenderDevice::MaskLayers(int w, int h) {
    if (layer_ && layerW_ >= w && layerH_ >= h) return true;
    if (layer_) SDL_DestroyTexture(layer_);
    if (maskLayer_) SDL_DestroyTexture(maskLayer_);
    layerW_ = std::max(w, layerW_);
    layerH_ = std::max(h, layerH_);
    layer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, layerW_, layerH_);
    maskLayer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, layerW_, layerH_);
    if (layer_ && maskLayer_) return true;
    LogErrorOnce(std::string("render: no layers for sprite masks: ") + SDL_GetError());
    // One of the two may have succeeded. Dropping both and zeroing the sizes lets the next call
    // start afresh.
    if (layer_) SDL_DestroyTexture(layer_);
    if (maskLayer_) SDL_DestroyTexture(maskLayer_);
    layer_ = maskLayer_ = nullptr;
    layerW_ = layerH_ = 0;
    return false;
}

// Clips a command by its masks in four steps: the command alone goes into layer_, the masks into
// maskLayer_, the first layer's alpha is multiplied by the second's, and the result is blended
// onto the target in use before. The command's own blend mode counts only in that last copy.
void RenderDevice::DrawMasked(const DrawList& list, const DrawCommand& c) {
    const SDL_Vertex* v = list.vertices().data() + c.firstVertex;
    const int* idx = list.indices().data() + c.firstIndex;
    // The command's bounds in whole pixels of what is drawn to; the layers cover only them.
    int outW = 0, outH = 0;
    DrawingSize(outW, outH);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (uint32_t i = 0; i < c.vertexCount; ++i) {
        x0 = std::min(x0, v[i].position.x);
        y0 = std::min(y0, v[i].position.y);
        x1 = std::max(x1, v[i].position.x);
        y1 = std::max(y1, v[i].position.y);
    }
    // Rounded outwards, so partly covered pixels are kept, and cut to the drawing area. An x range
    // of 2.6 to 10.4 gives x = 2 and a width of 11 - 2 = 9.
    SDL_Rect r;
    r.x = std::max(0, static_cast<int>(std::floor(x0)));
    r.y = std::max(0, static_cast<int>(std::floor(y0)));
    r.w = std::min(outW, static_cast<int>(std::ceil(x1))) - r.x;
    r.h = std::min(outH, static_cast<int>(std::ceil(y1))) - r.y;
    if (r.w <= 0 || r.h <= 0) return;
    // Remembered before the first switch, since the command may itself be drawn into a render
    // target.
    SDL_Texture* back = target_;
    if (!MaskLayers(r.w, r.h)) return;  // hidden rather than drawn unclipped
    // Moves vertices so that the corner of r lands on the layer's origin. It works on a copy
    // because the list is const and may be drawn again.
    auto shifted = [&](const SDL_Vertex* from, size_t count) {
        std::vector<SDL_Vertex> out(from, from + count);
        for (SDL_Vertex& p : out) {
            p.position.x -= static_cast<float>(r.x);
            p.position.y -= static_cast<float>(r.y);
        }
        return out;
    };
    SDL_Rect layerRect{0, 0, r.w, r.h};

    // The command alone, copied as it is: its quads never overlap, so colour and alpha are exact.
    UseTarget(layer_);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    std::vector<SDL_Vertex> moved = shifted(v, c.vertexCount);
    DrawGeometry(c, moved.data(), idx, SDL_BLENDMODE_NONE);

    // The masks' alpha, blended over each other (where any mask is opaque).
    UseTarget(maskLayer_);
    SDL_RenderClear(renderer_);
    static const int QUAD[6] = {0, 1, 2, 0, 2, 3};
    for (uint32_t m = 0; m < c.maskCount; ++m) {
        const MaskQuad& q = list.maskQuads()[c.firstMask + m];
        SDL_Texture* t = q.image ? TextureFor(q.image) : nullptr;
        if (!t) continue;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        std::vector<SDL_Vertex> corners = shifted(q.corners, 4);
        SDL_RenderGeometry(renderer_, t, corners.data(), 4, QUAD, 6);
    }

    // The layer's alpha times the masks' (inside) or times what they leave (outside).
    bool inside = c.mask == MaskMode::Inside;
    // The colour factors zero and one leave the layer's colour untouched; its alpha is multiplied
    // by the mask's alpha or by one minus it. A layer alpha of 200 under a mask alpha of 51
    // becomes 40 inside and 160 outside.
    SDL_BlendMode multiply = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
        inside ? SDL_BLENDFACTOR_SRC_ALPHA : SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    // Not every renderer supports composed blend modes. A negative maskBlend_ means not tried yet;
    // the answer is then kept for the device's life.
    if (maskBlend_ < 0) maskBlend_ = SDL_SetTextureBlendMode(maskLayer_, multiply) == 0 ? 1 : 0;
    if (maskBlend_ == 1) {
        SDL_SetTextureBlendMode(maskLayer_, multiply);
        UseTarget(layer_);
        SDL_RenderCopy(renderer_, maskLayer_, &layerRect, &layerRect);
    } else {
        // Without that blend mode the same product is worked out on the CPU. The mask's pixels
        // must be read first, while maskLayer_ is still the target, and the layer's after the
        // switch.
        std::vector<uint32_t> colour(static_cast<size_t>(r.w) * r.h), alpha(colour.size());
        int pitch = r.w * 4;
        bool read = SDL_RenderReadPixels(renderer_, &layerRect, SDL_PIXELFORMAT_ARGB8888, alpha.data(), pitch) == 0;
        UseTarget(layer_);
        read = read && SDL_RenderReadPixels(renderer_, &layerRect, SDL_PIXELFORMAT_ARGB8888, colour.data(), pitch) == 0;
        if (!read) {
            LogErrorOnce(std::string("render: cannot read a mask layer: ") + SDL_GetError());
            UseTarget(back);
            return;
        }
        for (size_t i = 0; i < colour.size(); ++i) {
            uint32_t m = alpha[i] >> 24;
            if (!inside) m = 255 - m;
            // Adding 127 rounds to the nearest value: 200 under a mask of 99 is 19800 / 255 = 77.6
            // and is stored as 78.
            uint32_t a = ((colour[i] >> 24) * m + 127) / 255;
            colour[i] = (colour[i] & 0x00FFFFFFu) | (a << 24);
        }
        SDL_UpdateTexture(layer_, &layerRect, colour.data(), pitch);
    }

    UseTarget(back);
    // The layer is copied pixel for pixel, so nearest scaling keeps it exact.
    SDL_SetTextureBlendMode(layer_, c.blend);
    SDL_SetTextureScaleMode(layer_, SDL_ScaleModeNearest);
    SDL_RenderCopy(renderer_, layer_, &layerRect, &r);
}

// Finds or makes the texture behind a render target image. Whenever the image's revision differs
// from the one last seen, its pixels are uploaded over the texture, so drawing that was not
// fetched with ReadTarget before the image changed is lost.
SDL_Texture* RenderDevice::TargetTexture(const std::shared_ptr<Image>& image) {
    TextureEntry& e = textures_[image->id()];
    e.image = image;
    if (e.levels.empty()) {
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                           image->width(), image->height());
        if (!t) {
            LogErrorOnce(std::string("render: cannot make a render target: ") + SDL_GetError());
            // The lookup above created the entry, so a failure has to remove it; e must not be
            // used after this.
            textures_.erase(image->id());
            return nullptr;
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        e.levels.push_back(t);
        e.revision = image->revision() + 1;  // upload the image's pixels (transparent when new)
    }
    if (e.revision != image->revision()) {
        SDL_Surface* s = image->surface();
        SDL_UpdateTexture(e.levels[0], nullptr, s->pixels, s->pitch);
        e.revision = image->revision();
    }
    return e.levels[0];
}

// Draws a list into an image's texture and then returns to the target in use before. Without a
// clear colour the new drawing goes on top of the old. The image's own pixels stay as they were
// until ReadTarget copies them back.
void RenderDevice::DrawInto(const std::shared_ptr<Image>& target, const DrawList& list, const Color* clear) {
    SDL_Texture* t = target ? TargetTexture(target) : nullptr;
    if (!t) return;
    SDL_Texture* back = target_;
    UseTarget(t);
    if (clear) {
        SDL_SetRenderDrawColor(renderer_, ChannelByte(clear->r), ChannelByte(clear->g), ChannelByte(clear->b),
                               ChannelByte(clear->a));
        SDL_RenderClear(renderer_);
    }
    Draw(list);
    UseTarget(back);
}

// Copies the texture's pixels into the image's surface, for code that reads them on the CPU.
// UseTarget has opened the viewport to the whole target, which is what a read without a rectangle
// covers. False means no texture or a failed read.
bool RenderDevice::ReadTarget(const std::shared_ptr<Image>& target) {
    SDL_Texture* t = target ? TargetTexture(target) : nullptr;
    if (!t) return false;
    SDL_Texture* back = target_;
    UseTarget(t);
    SDL_Surface* s = target->surface();
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0;
    UseTarget(back);
    if (!ok) {
        LogErrorOnce(std::string("render: cannot read a render target: ") + SDL_GetError());
        return false;
    }
    // The image now holds what the texture does: no upload back.
    target->Touch();
    textures_[target->id()].revision = target->revision();
    return true;
}

namespace {
// The tolerance is absolute and serves both positions in pixels and texture coordinates, which are
// fractions of the picture.
bool Same(float a, float b) {
    return std::fabs(a - b) < 1e-3f;
}
// Whether a quad's corners (AddQuad order) make an upright rectangle on screen of one colour:
// 0-1 and 3-2 run along x, 0-3 and 1-2 along y.
bool UprightOneColour(const SDL_Vertex* q) {
    const SDL_Vertex &a = q[0], &b = q[1], &c = q[2], &d = q[3];
    if (!Same(a.position.y, b.position.y) || !Same(d.position.y, c.position.y) || !Same(a.position.x, d.position.x) ||
        !Same(b.position.x, c.position.x))
        return false;
    // The colour is four bytes without padding, so comparing memory compares the channels exactly.
    for (const SDL_Vertex* v : {&b, &c, &d})
        if (std::memcmp(&v->color, &a.color, sizeof a.color) != 0) return false;
    return true;
}
// The quad's screen rectangle, each edge snapped to a whole pixel on its own: quads that share an
// edge (the cells of a nine-slice panel, tiles) then meet without a gap or an overlap at any
// scale, where a rectangle of fractional place and size would be cut short by the renderer.
SDL_Rect SnappedRect(const SDL_Vertex* q) {
    // Two cells from 0 to 10.4 and from 10.4 to 20.8 both snap the shared edge to 10 and get
    // widths of 10 and 11. Minimum and maximum keep the size from going negative when a quad's
    // corners run backwards.
    auto snap = [](float v) { return static_cast<int>(std::lround(v)); };
    int x0 = snap(std::min(q[0].position.x, q[1].position.x)), x1 = snap(std::max(q[0].position.x, q[1].position.x));
    int y0 = snap(std::min(q[0].position.y, q[3].position.y)), y1 = snap(std::max(q[0].position.y, q[3].position.y));
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

// True means the quad is dealt with, even if nothing was drawn; false asks the caller to draw
// triangles. A quad from 10.1 to 10.4 snaps to no width and counts as dealt with.
bool RenderDevice::FillQuad(const SDL_Vertex* q) {
    if (!UprightOneColour(q)) return false;
    SDL_Rect r = SnappedRect(q);
    if (r.w <= 0 || r.h <= 0) return true;
    SDL_SetRenderDrawColor(renderer_, q[0].color.r, q[0].color.g, q[0].color.b, q[0].color.a);
    SDL_RenderFillRect(renderer_, &r);
    return true;
}

// Draws a quad as a plain rectangle copy where that gives the same picture. The result means the
// same as FillQuad's: false leaves the quad to the caller.
bool RenderDevice::CopyQuad(SDL_Texture* texture, const SDL_Vertex* q) {
    // Upright on screen and in the texture alike, with one colour.
    const SDL_Vertex &a = q[0], &b = q[1], &c = q[2], &d = q[3];
    if (!UprightOneColour(q)) return false;
    if (!Same(a.tex_coord.y, b.tex_coord.y) || !Same(d.tex_coord.y, c.tex_coord.y) ||
        !Same(a.tex_coord.x, d.tex_coord.x) || !Same(b.tex_coord.x, c.tex_coord.x))
        return false;
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    float u0 = std::min(a.tex_coord.x, b.tex_coord.x), u1 = std::max(a.tex_coord.x, b.tex_coord.x);
    float v0 = std::min(a.tex_coord.y, d.tex_coord.y), v1 = std::max(a.tex_coord.y, d.tex_coord.y);
    // Scaled by the size of the texture passed in, which may be a halved copy: from 0.25 to 0.5 of
    // a copy 64 wide is x = 16 and a width of 16. Both edges are rounded and then subtracted, as
    // in SnappedRect.
    SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)), 0, 0};
    src.w = static_cast<int>(std::lround(u1 * tw)) - src.x;
    src.h = static_cast<int>(std::lround(v1 * th)) - src.y;
    SDL_Rect dst = SnappedRect(q);
    if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) return true;  // nothing to see
    int flip = SDL_FLIP_NONE;
    // The rectangles have lost the direction of the corners, so mirroring is found again here: if
    // x grows from a to b while the texture coordinate falls, the product is negative and the copy
    // is flipped.
    if ((b.position.x - a.position.x) * (b.tex_coord.x - a.tex_coord.x) < 0) flip |= SDL_FLIP_HORIZONTAL;
    if ((d.position.y - a.position.y) * (d.tex_coord.y - a.tex_coord.y) < 0) flip |= SDL_FLIP_VERTICAL;
    SDL_SetTextureColorMod(texture, a.color.r, a.color.g, a.color.b);
    SDL_SetTextureAlphaMod(texture, a.color.a);
    SDL_RenderCopyEx(renderer_, texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    // The texture is cached and shared, so the tint must not stay on it for the next user.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

void RenderDevice::Present() {
    if (!surface_) SDL_RenderPresent(renderer_);
}

// Copies the game area, without the bars, into a new image. When reading fails the error is logged
// and the image is still returned, so callers always get one.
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
        // Rows are stepped by the pitch, which may be wider than the pixels of a row.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) row[x] |= 0xFF000000u;
    }
    image->Touch();
    return image;
}

// Leaves the entry in the map with no levels, which TextureFor takes as a sign to upload again;
// removing the entry is up to the caller.
void RenderDevice::Release(TextureEntry& e) {
    for (SDL_Texture* t : e.levels) SDL_DestroyTexture(t);
    e.levels.clear();
}

// Returns the texture of an image at a level: 0 is the image itself, and each further level has
// half the width and height. Levels are uploaded when first asked for and kept. Returns nullptr
// only when the base texture cannot be made; a missing smaller level falls back to the smallest
// there is.
SDL_Texture* RenderDevice::TextureFor(const std::shared_ptr<Image>& image, int level) {
    if (image->isRenderTarget()) return TargetTexture(image);
    TextureEntry& e = textures_[image->id()];
    // A new revision drops every level, since the halved copies were made from the old pixels.
    if (!e.levels.empty() && e.revision != image->revision()) Release(e);
    e.image = image;
    e.revision = image->revision();
    auto upload = [this](SDL_Surface* s) {
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, s->w, s->h);
        if (t && SDL_UpdateTexture(t, nullptr, s->pixels, s->pitch) != 0) {
            SDL_DestroyTexture(t);
            t = nullptr;
        }
        if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        return t;
    };
    if (e.levels.empty()) {
        SDL_Texture* t = upload(image->surface());
        if (!t) {
            LogErrorOnce(std::string("render: cannot make a texture: ") + SDL_GetError());
            textures_.erase(image->id());
            return nullptr;
        }
        e.levels.push_back(t);
    }
    if (level < static_cast<int>(e.levels.size())) return e.levels[static_cast<size_t>(std::max(level, 0))];
    // Halve step by step from the image, keeping the levels that are new.
    SDL_Surface* current = image->surface();
    std::vector<SDL_Surface*> made;
    // The halved surfaces are not kept between calls, so the chain starts from the image each
    // time, but only levels without a texture are uploaded.
    for (int k = 1; k <= level; ++k) {
        int w = std::max(1, current->w / 2), h = std::max(1, current->h / 2);
        // No halving once a side is under 8 pixels: a 20 x 20 image yields 10 x 10 and 5 x 5, so a
        // request for level 3 ends with level 2.
        if (current->w < 8 || current->h < 8) break;
        SDL_Surface* half = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!half || SDL_SoftStretchLinear(current, nullptr, half, nullptr) != 0) {
            SDL_FreeSurface(half);
            break;
        }
        made.push_back(half);
        current = half;
        if (k >= static_cast<int>(e.levels.size())) {
            SDL_Texture* t = upload(half);
            if (!t) break;
            e.levels.push_back(t);
        }
    }
    // Freed only after the loop, because each surface is the source for the next one.
    for (SDL_Surface* s : made) SDL_FreeSurface(s);
    return e.levels[std::min(static_cast<size_t>(level), e.levels.size() - 1)];
}

// The entries do not keep their images alive, so an expired one shows that the image is gone and
// its textures can go too. Erasing returns the next position, which keeps the walk valid.
void RenderDevice::CollectTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.image.expired()) {
            Release(it->second);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
