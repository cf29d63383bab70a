#pragma once
// Where a frame's draw lists go: an SDL renderer, either the accelerated one of a window or the
// software one drawing on a surface in memory (headless runs, tests, benchmarks). Both take the
// same draw lists. The device keeps the game's portrait shape: the game area is the largest
// rectangle of the output with an aspect between 9:20 and 3:4, centred, with black bars around;
// Input's screen size is kept equal to the game area. Images are uploaded to textures of this
// device on first use and again when their revision moves on.
//
// The software renderer filters a shrunk picture by converting the whole source for every copy,
// which is slow and still grainy; so on software devices each image also gets halved copies (made
// once, when first needed) and a shrunk picture is drawn from the copy nearest its drawn size.
// Upright quads (most sprites, text, particles without rotation) are drawn there as rectangle
// copies, which the software renderer does several times faster than triangles.
//
// Render targets (Image::RenderTarget) are textures of the device that lists are drawn into
// (DrawInto; cameras with a target texture) and that sprites show like any picture. A command
// clipped by masks is drawn on a layer the size of its bounds, the masks' alpha on a second one;
// the first layer's alpha is multiplied by the second's (a blend mode where the renderer has
// one, pixel by pixel where it has not, as in the software renderer) and the layer is blended
// into the picture.

#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"

namespace eng {

class RenderDevice {
public:
    /// The narrowest and the widest game area, as width over height.
    static constexpr float MIN_ASPECT = 9.0f / 20.0f;
    static constexpr float MAX_ASPECT = 3.0f / 4.0f;

    /// A software renderer on a width x height surface; nullptr with the reason in error.
    static std::unique_ptr<RenderDevice> CreateOffscreen(int width, int height, std::string& error);
    /// A renderer for the window (accelerated, or the software one when asked or when no other
    /// works); nullptr with the reason in error.
    static std::unique_ptr<RenderDevice> CreateForWindow(SDL_Window* window, bool software, std::string& error);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Window* window() const { return window_; }
    bool offscreen() const { return surface_ != nullptr; }
    /// The renderer's name ("software", "opengl", ...).
    std::string name() const;

    /// Re-reads the output size (after a window resize) and places the game area.
    void UpdateLayout();
    /// The game area in output pixels.
    const SDL_Rect& gameArea() const { return area_; }
    /// The game area for an output of that size (the letterbox rule).
    static SDL_Rect GameAreaFor(int outputWidth, int outputHeight);
    /// Maps the coordinates of a window mouse or touch event into the game area, so Input reads
    /// them as game-area pixels.
    void MapEventToGameArea(SDL_Event& event) const;

    /// Clears the whole output (bars included) and limits drawing to the game area.
    void BeginFrame();
    /// Fills the game area with a colour.
    void Fill(Color color);
    /// Draws a sorted list. Neighbouring commands of one image (or shared page) and blend are one
    /// batch: one SDL_RenderGeometry on accelerated renderers, from the page. The software
    /// renderer takes the same batches and draws each picture in them from its own image.
    void Draw(const DrawList& list);
    /// The batches drawn since the frame began (an accelerated renderer's draw calls).
    int drawCalls() const { return drawCalls_; }
    /// Draws a sorted list into a render target, cleared to clear first when given; drawing then
    /// goes on in the game area.
    void DrawInto(const std::shared_ptr<Image>& target, const DrawList& list, const Color* clear = nullptr);
    /// Copies a render target's pixels into its image, for code that reads them; false when the
    /// device cannot read them.
    bool ReadTarget(const std::shared_ptr<Image>& target);
    /// Shows the frame (windows); nothing for the offscreen surface.
    void Present();
    /// The game area's pixels as drawn so far this frame.
    std::shared_ptr<Image> ReadPixels() const;

    /// The texture of an image for this device (uploaded when missing or stale); level n is the
    /// image halved n times (fewer levels exist for small images: the smallest is given).
    SDL_Texture* TextureFor(const std::shared_ptr<Image>& image, int level = 0);
    /// Frees textures whose images are gone; runs by itself every few hundred frames.
    void CollectTextures();
    size_t textureCount() const { return textures_.size(); }

private:
    RenderDevice(SDL_Renderer* renderer, SDL_Window* window, SDL_Surface* surface);
    struct TextureEntry {
        std::vector<SDL_Texture*> levels;  // [0]: the image itself, then halved copies
        std::weak_ptr<Image> image;
        uint64_t revision = 0;
    };
    static void Release(TextureEntry& e);
    /// Draws one quad of a command as a rectangle copy when it is upright; false when it is not.
    bool CopyQuad(SDL_Texture* texture, const SDL_Vertex* q);
    /// Fills one untextured quad as a rectangle when it is upright and of one colour; false when not.
    bool FillQuad(const SDL_Vertex* q);
    /// The level a triangle's picture is drawn from, and whether it is shrunk (software devices).
    int LevelFor(const Image& image, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& d, bool& shrunk) const;
    /// The texture for a command's triangle, with its level, blending and filtering set.
    SDL_Texture* Prepare(const DrawCommand& c, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& d,
                         SDL_BlendMode blend);
    /// Draws a command's geometry (vertices v, indices idx) with a blend mode.
    void DrawGeometry(const DrawCommand& c, const SDL_Vertex* v, const int* idx, SDL_BlendMode blend);
    /// Draws places [begin, end) of the list's drawing order as one geometry (accelerated renderers).
    void DrawBatch(const DrawList& list, size_t begin, size_t end);
    /// Draws a command clipped by its masks (see the top of this file).
    void DrawMasked(const DrawList& list, const DrawCommand& c);
    /// Where drawing goes: a render target's texture, or the game area (nullptr).
    void UseTarget(SDL_Texture* target);
    /// The size of what drawing goes to now.
    void DrawingSize(int& w, int& h) const;
    /// The texture of a render target image, made on first use; the image's pixels are uploaded
    /// over it when its revision moves on.
    SDL_Texture* TargetTexture(const std::shared_ptr<Image>& image);
    /// The two mask layers, at least w x h; false when the device has no render targets.
    bool MaskLayers(int w, int h);

    SDL_Renderer* renderer_;
    SDL_Window* window_;
    SDL_Surface* surface_;  // the offscreen picture, or nullptr for a window
    bool software_ = false;
    SDL_Rect area_{0, 0, 0, 0};
    int outputW_ = 0, outputH_ = 0;
    std::unordered_map<uint64_t, TextureEntry> textures_;
    uint64_t frames_ = 0;
    SDL_Texture* target_ = nullptr;     // where drawing goes; nullptr: the game area
    SDL_Texture* layer_ = nullptr;      // a masked command, drawn alone
    SDL_Texture* maskLayer_ = nullptr;  // the alpha of its masks
    int layerW_ = 0, layerH_ = 0;
    int maskBlend_ = -1;  // whether the renderer takes the alpha-multiplying blend modes (-1: not tried)
    int drawCalls_ = 0;
    std::vector<SDL_Vertex> batchVertices_;  // a merged batch
    std::vector<int> batchIndices_;
};

}  // namespace eng
