#include "engine/render/Shapes.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace eng::shapes {
namespace {
// Signed distance in pixels (negative inside) at a pixel centre.
using Distance = std::function<float(float x, float y)>;

std::shared_ptr<Image> Paint(int w, int h, const Distance& sd) {
    auto image = std::make_shared<Image>(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // A ramp one pixel wide straddles the outline: a distance of -0.5 or less gives full
            // alpha, 0.5 or more gives none, and 0 gives coverage 0.5, rounded to alpha 128.
            float coverage = std::clamp(0.5f - sd(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
            auto a = static_cast<uint32_t>(std::lround(coverage * 255.0f));
            image->SetPixel(x, y, (a << 24) | 0xFFFFFFu);  // clear pixels white too: no dark fringe when scaled
        }
    }
    return image;
}

// Projects p onto the line and clamps t, so points past an end measure to that end. The two ends
// must differ, as the squared length is the divisor.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float t = std::clamp(Vec2::Dot(p - a, ab) / ab.SqrLength(), 0.0f, 1.0f);
    return (p - (a + ab * t)).Length();
}

// Distance to a closed polygon's edges, negative inside (even-odd rule).
float PolygonDistance(Vec2 p, const std::vector<Vec2>& poly) {
    float d = 1e30f;
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        d = std::min(d, SegmentDistance(p, poly[j], poly[i]));
        // Using > for both ends puts a vertex at exactly p.y on one side only, so a crossing there
        // is not counted twice. It also rules out horizontal edges before the division by their
        // zero height.
        if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
            p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
            inside = !inside;
    }
    return inside ? -d : d;
}

// Measures to a box shrunk by r, then subtracts r to round the corners. For the roundrect's half
// size of 127 and r of 64, the point (255, 128) gives qx 64 and qy -63, so the result is 64 + 0 -
// 64 = 0, on the edge.
float RoundBox(float x, float y, float cx, float cy, float hw, float hh, float r) {
    float qx = std::fabs(x - cx) - (hw - r), qy = std::fabs(y - cy) - (hh - r);
    float outside = Vec2(std::max(qx, 0.0f), std::max(qy, 0.0f)).Length();
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

SpritePtr Whole(std::shared_ptr<Image> image, SpriteBorder border = {}) {
    SDL_Rect rect{0, 0, image->width(), image->height()};
    return std::make_shared<Sprite>(std::move(image), rect, Vec2{0.5f, 0.5f}, PIXELS_PER_UNIT, border);
}
}  // namespace

const std::vector<std::string_view>& Names() {
    static const std::vector<std::string_view> names{"circle", "rect", "roundrect", "triangle",
                                                     "ring",   "star", "capsule",   "fade"};
    return names;
}

SpritePtr Make(std::string_view name) {
    constexpr int S = static_cast<int>(PIXELS_PER_UNIT);
    constexpr float C = S / 2.0f;
    if (name == "circle") {
        return Whole(Paint(S, S, [](float x, float y) { return Vec2(x - C, y - C).Length() - (C - 1); }));
    }
    if (name == "rect") {
        // Fully opaque to the edge, so a stretched square keeps hard edges.
        auto image = std::make_shared<Image>(64, 64);
        SDL_FillRect(image->surface(), nullptr, 0xFFFFFFFFu);
        SDL_Rect rect{0, 0, 64, 64};
        return std::make_shared<Sprite>(image, rect, Vec2{0.5f, 0.5f}, 64.0f);
    }
    if (name == "roundrect") {
        // Corner radius a quarter unit; the borders make it a nine-slice panel.
        float r = S / 4.0f;
        auto image = Paint(S, S, [r](float x, float y) { return RoundBox(x, y, C, C, C - 1, C - 1, r); });
        return Whole(image, SpriteBorder{r + 8, r + 8, r + 8, r + 8});
    }
    if (name == "triangle") {
        std::vector<Vec2> poly{{C, 2.0f}, {S - 2.0f, S - 2.0f}, {2.0f, S - 2.0f}};
        return Whole(Paint(S, S, [poly](float x, float y) { return PolygonDistance({x, y}, poly); }));
    }
    if (name == "ring") {
        float mid = C - 1 - S / 16.0f, half = S / 16.0f;
        return Whole(
            Paint(S, S, [mid, half](float x, float y) { return std::fabs(Vec2(x - C, y - C).Length() - mid) - half; }));
    }
    if (name == "star") {
        std::vector<Vec2> poly;
        for (int i = 0; i < 10; ++i) {
            float radius = (i % 2 == 0) ? C - 2 : (C - 2) * 0.45f;
            float a = PI / 2 + i * PI / 5;
            poly.push_back({C + radius * std::cos(a), C + 8 - radius * std::sin(a)});  // 8 px: optical centre
        }
        return Whole(Paint(S, S, [poly](float x, float y) { return PolygonDistance({x, y}, poly); }));
    }
    if (name == "capsule") {
        // One unit wide and two tall; the borders keep the round ends when sliced.
        float r = C - 1;
        auto image = Paint(S, 2 * S, [r](float x, float y) {
            return SegmentDistance({x, y}, {C, C}, {C, 2 * S - C}) - r;
        });
        return Whole(image, SpriteBorder{0, C, 0, C});
    }
    if (name == "fade") {
        // A vertical ramp, clear at the top to opaque at the bottom: tinted and laid over a flat
        // colour it makes a soft gradient. A unit square with enough rows that a full-screen
        // stretch shows no bands.
        constexpr int ROWS = 256;
        auto image = std::make_shared<Image>(ROWS, ROWS);
        for (int y = 0; y < ROWS; ++y) {
            auto a = static_cast<uint32_t>(std::lround((y + 0.5f) / ROWS * 255.0f));
            for (int x = 0; x < ROWS; ++x) image->SetPixel(x, y, (a << 24) | 0xFFFFFFu);
        }
        SDL_Rect rect{0, 0, ROWS, ROWS};
        return std::make_shared<Sprite>(image, rect, Vec2{0.5f, 0.5f}, static_cast<float>(ROWS));
    }
    return nullptr;
}

}  // namespace eng::shapes
