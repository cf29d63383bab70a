#pragma once
// Shared texture pages for the small generated pictures behind "emoji:" and "shape:" sprites, so
// that sprites drawn one after another from different pictures reach an accelerated renderer as
// one batch.
//
// A picture is copied onto a page at its own size (an emoji keeps the pixels of its strike) with
// its edge pixels repeated into a gutter around it, so filtering at its edge sees what it saw on
// its own image. Pages are filled shelf by shelf as pictures are first used; a picture larger than
// half a page stays off them.
//
// The sprite keeps its own image and texture coordinates: draw lists are built exactly as without
// pages, and the device looks up where a command's image lies on a page. An accelerated renderer
// draws a batch from the page, its coordinates mapped onto the picture's place; the software
// renderer of headless runs draws each picture of a batch from its own image (and its halved
// copies), so its pixels are those of a picture alone whatever the packing.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Sprite.h"

namespace eng {

/// Where an image's pixels lie on a page: texel (x, y) of the image, inside the copied rectangle
/// `from`, is texel (x + dx, y + dy) of the page.
struct AtlasPlacement {
    std::shared_ptr<Image> page;
    SDL_Rect from;  // the part of the image that was copied, in its texels
    int dx = 0, dy = 0;
};

class AtlasPages {
public:
    static constexpr int PAGE_PIXELS = 1024;
    static constexpr int ALIGN = 16;
    static constexpr int GUTTER = 8;

    using Placement = AtlasPlacement;

    /// Copies the sprite's picture onto a page, once per image; the sprite itself is unchanged.
    /// Nothing when packing is off or the picture is larger than half a page.
    static void Pack(const SpritePtr& sprite);
    /// Packing on (the default) or off, for pictures made from now on.
    static void SetEnabled(bool enabled);
    static bool enabled();
    /// Starts over with no pages.
    static void Clear();
    /// The pages made so far.
    static size_t pageCount();
    /// Where the image lies on a page, or nullptr.
    static const Placement* Find(const Image& image) {
        const State& s = state();
        if (s.placements.empty()) return nullptr;
        auto it = s.placements.find(image.id());
        return it == s.placements.end() ? nullptr : &it->second;
    }

private:
    struct Page {
        std::shared_ptr<Image> image;
        int shelfY = 0, shelfHeight = 0, x = 0;  // the shelf being filled and its next free place
    };
    struct State {
        std::vector<Page> pages;
        std::unordered_map<uint64_t, Placement> placements;  // by image id
        bool enabled = true;
    };
    static State& state();
    /// A free place for a w x h picture on a page, or false.
    static bool Place(Page& page, int w, int h, SDL_Point& at);
};

}  // namespace eng
