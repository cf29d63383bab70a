#include "engine/render/Sprite.h"

#include <algorithm>

namespace eng {
namespace {
constexpr uint8_t OPAQUE_ALPHA = 128;  // what counts as inside for masks and emission

// Andrew's monotone chain; the result is counter-clockwise without the closing point.
std::vector<Vec2> ConvexHull(std::vector<Vec2> p) {
    std::sort(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    p.erase(std::unique(p.begin(), p.end()), p.end());
    if (p.size() < 3) return p;
    std::vector<Vec2> h(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && Vec2::Cross(h[k - 1] - h[k - 2], p[i] - h[k - 2]) <= 0) --k;
        h[k++] = p[i];
    }
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Vec2::Cross(h[k - 1] - h[k - 2], p[i - 1] - h[k - 2]) <= 0) --k;
        h[k++] = p[i - 1];
    }
    h.resize(k - 1);
    return h;
}
}  // namespace

Sprite::Sprite(std::shared_ptr<Image> image, float pixelsPerUnit)
    : Sprite(image, SDL_Rect{0, 0, image->width(), image->height()}, {0.5f, 0.5f}, pixelsPerUnit) {}

Sprite::Sprite(std::shared_ptr<Image> image, SDL_Rect rect, Vec2 pivot, float pixelsPerUnit,
               SpriteBorder border)
    : image_(std::move(image)),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : DEFAULT_PIXELS_PER_UNIT),
      border_(border) {}

Vec2 Sprite::UvOf(Vec2 local) const {
    // Local y grows upwards, image rows downwards.
    float px = (local.x - min().x) * pixelsPerUnit_;
    float py = (local.y - min().y) * pixelsPerUnit_;
    return {(rect_.x + px) / image_->width(), (rect_.y + rect_.h - py) / image_->height()};
}

const std::vector<Vec2>& Sprite::ConvexOutline() const {
    std::call_once(shapeOnce_, [this] { ComputeShape(); });
    return outline_;
}

const std::vector<Vec2>& Sprite::EdgePoints() const {
    std::call_once(shapeOnce_, [this] { ComputeShape(); });
    return edgePoints_;
}

void Sprite::ComputeShape() const {
    auto inside = [this](int x, int y) {
        if (x < 0 || y < 0 || x >= rect_.w || y >= rect_.h) return false;
        return image_->Alpha(rect_.x + x, rect_.y + y) >= OPAQUE_ALPHA;
    };
    auto toLocal = [this](float x, float y) {
        return Vec2{min().x + x / pixelsPerUnit_, min().y + (rect_.h - y) / pixelsPerUnit_};
    };
    std::vector<Vec2> corners;
    for (int y = 0; y < rect_.h; ++y) {
        for (int x = 0; x < rect_.w; ++x) {
            if (!inside(x, y)) continue;
            bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            if (!edge) continue;
            edgePoints_.push_back(toLocal(x + 0.5f, y + 0.5f));
            for (int c = 0; c < 4; ++c)
                corners.push_back(toLocal(static_cast<float>(x + (c & 1)), static_cast<float>(y + (c >> 1))));
        }
    }
    outline_ = ConvexHull(std::move(corners));
    if (outline_.size() < 3) outline_ = {min(), {max().x, min().y}, max(), {min().x, max().y}};
}

}  // namespace eng
