/*
 * Decides pixel by pixel whether two pictures agree, and gives the answer as counts, as text or as
 * a picture. Compare and DifferenceImage both ask Differs, so for pictures of one size and the
 * same arguments the red pixels are the ones counted. SameRendererMatch is the strict case, which
 * lets no shift and no differing pixel through.
 */
#include "engine/render/ImageCompare.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace eng {
namespace {
// The largest gap among the four bytes, not their sum: 0xFF102030 and 0xFF142030 differ by 4.
int ChannelDifference(uint32_t p, uint32_t q) {
    int d = 0;
    for (int shift = 0; shift < 32; shift += 8)
        d = std::max(d, std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF)));
    return d;
}
// Whether a's pixel at (x, y) has a match in b within the radius.
bool Matches(const Image& a, const Image& b, int x, int y, int tolerance, int radius) {
    uint32_t p = a.Pixel(x, y);
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            int bx = x + dx, by = y + dy;
            // Pixel would give 0 beyond the border, which a transparent pixel could wrongly match.
            if (bx < 0 || by < 0 || bx >= b.width() || by >= b.height()) continue;
            if (ChannelDifference(p, b.Pixel(bx, by)) <= tolerance) return true;
        }
    }
    return false;
}

// With a radius the search runs both ways. A dot that only b has would slip through one way, as
// a's background finds more background beside the dot; from b's side the dot finds no partner in
// a.
bool Differs(const Image& a, const Image& b, int x, int y, int tolerance, int radius) {
    if (ChannelDifference(a.Pixel(x, y), b.Pixel(x, y)) <= tolerance) return false;
    return radius <= 0 || !Matches(a, b, x, y, tolerance, radius) || !Matches(b, a, x, y, tolerance, radius);
}
}  // namespace

std::string ImageDifference::Describe(int tolerance) const {
    if (!sameSize) return "the pictures differ in size";
    char text[160];
    std::snprintf(text, sizeof text, "%d pixels (%.3f %%) differ by more than %d; largest difference %d",
                  differingPixels, differingShare * 100.0, tolerance, largestChannelDifference);
    return text;
}

ImageDifference ImageCompare::Compare(const Image& a, const Image& b, int tolerance, int shiftRadius) {
    ImageDifference d;
    d.sameSize = a.width() == b.width() && a.height() == b.height();
    // The counts stay 0 here, which is why Within tests sameSize too.
    if (!d.sameSize) return d;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (!Differs(a, b, x, y, tolerance, shiftRadius)) continue;
            ++d.differingPixels;
            d.largestChannelDifference =
                std::max(d.largestChannelDifference, ChannelDifference(a.Pixel(x, y), b.Pixel(x, y)));
        }
    }
    d.differingShare = static_cast<double>(d.differingPixels) / (static_cast<double>(a.width()) * a.height());
    return d;
}

// The result has a's size; where b is smaller, its pixels read as 0.
std::shared_ptr<Image> ImageCompare::DifferenceImage(const Image& a, const Image& b, int tolerance, int shiftRadius) {
    auto out = std::make_shared<Image>(a.width(), a.height());
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            uint32_t p = a.Pixel(x, y);
            if (Differs(a, b, x, y, tolerance, shiftRadius)) {
                out->SetPixel(x, y, 0xFFFF0000u);
            } else {
                // A quarter-strength copy, so the red stands out against the scene.
                uint32_t r = ((p >> 16) & 0xFF) / 4 + 191, g = ((p >> 8) & 0xFF) / 4 + 191, bl = (p & 0xFF) / 4 + 191;
                // Each channel lands between 191 (0 / 4 + 191) and 254 (255 / 4 + 191), and alpha
                // is forced opaque.
                out->SetPixel(x, y, 0xFF000000u | (r << 16) | (g << 8) | bl);
            }
        }
    }
    out->Touch();
    return out;
}

// difference may be null; when given, it is filled on a mismatch too.
bool ImageCompare::SameRendererMatch(const Image& a, const Image& b, ImageDifference* difference) {
    ImageDifference d = Compare(a, b, SAME_RENDERER_TOLERANCE, 0);
    if (difference) *difference = d;
    return d.sameSize && d.differingPixels == 0;
}

}  // namespace eng
