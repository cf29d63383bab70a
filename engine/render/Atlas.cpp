/*
 * Copies small pictures onto shared pages and records where each one landed. Pack tries the
 * existing pages in order through Place, adds a page when none has room, then writes the pixels
 * and the placement. Pages and placements share one static state, and Clear drops both together.
 */
#include "engine/render/Atlas.h"

#include <algorithm>

namespace eng {
namespace {
int RoundUp(int v, int step) {
    return (v + step - 1) / step * step;
}
}  // namespace

AtlasPages::State& AtlasPages::state() {
    static State s;
    return s;
}

void AtlasPages::SetEnabled(bool enabled) {
    state().enabled = enabled;
}

bool AtlasPages::enabled() {
    return state().enabled;
}

void AtlasPages::Clear() {
    state().pages.clear();
    state().placements.clear();
}

size_t AtlasPages::pageCount() {
    return state().pages.size();
}

bool AtlasPages::Place(Page& page, int w, int h, SDL_Point& at) {
    if (page.x + w + GUTTER > PAGE_PIXELS) {
        // Starts a shelf below the tallest picture, leaving room for two gutters: shelfY 16 and
        // height 40 give 72, rounded up to 80.
        page.shelfY = RoundUp(page.shelfY + page.shelfHeight + 2 * GUTTER, ALIGN);
        page.shelfHeight = 0;
        page.x = ALIGN;
    }
    if (page.x + w + GUTTER > PAGE_PIXELS || page.shelfY + h + GUTTER > PAGE_PIXELS) return false;
    at = {page.x, page.shelfY};
    page.x = RoundUp(page.x + w + 2 * GUTTER, ALIGN);
    page.shelfHeight = std::max(page.shelfHeight, h);
    return true;
}

void AtlasPages::Pack(const SpritePtr& sprite) {
    State& s = state();
    // Placements are keyed by image id, so a second sprite of the same image adds nothing, even
    // with another rect.
    if (!s.enabled || !sprite || !sprite->image() || s.placements.count(sprite->image()->id())) return;
    const SDL_Rect& r = sprite->rect();
    // The half-page limit ensures that a picture fits an empty page: 16 + 512 + 8 is within 1024.
    if (r.w <= 0 || r.h <= 0 || r.w > PAGE_PIXELS / 2 || r.h > PAGE_PIXELS / 2) return;
    SDL_Point at{0, 0};
    Page* page = nullptr;
    for (Page& p : s.pages) {
        if (Place(p, r.w, r.h, at)) {
            page = &p;
            break;
        }
    }
    if (!page) {
        s.pages.push_back({std::make_shared<Image>(PAGE_PIXELS, PAGE_PIXELS), ALIGN, 0, ALIGN});
        page = &s.pages.back();
        if (!Place(*page, r.w, r.h, at)) return;
    }
    // The picture, and around it its edge pixels repeated across the gutter.
    const Image& from = *sprite->image();
    Image& to = *page->image;
    for (int y = -GUTTER; y < r.h + GUTTER; ++y) {
        int sy = r.y + std::clamp(y, 0, r.h - 1);
        for (int x = -GUTTER; x < r.w + GUTTER; ++x) {
            int sx = r.x + std::clamp(x, 0, r.w - 1);
            to.SetPixel(at.x + x, at.y + y, from.Pixel(sx, sy));
        }
    }
    to.Touch();
    // The offsets map image texels to page texels: r.x 4 placed at 16 gives dx 12.
    s.placements[from.id()] = {page->image, r, at.x - r.x, at.y - r.y};
}

}  // namespace eng
