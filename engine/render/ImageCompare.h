#pragma once
// Picture comparison for golden-image tests: two pictures match when they have the same size and
// at most maxDifferingShare of their pixels differ by more than `tolerance` in some channel.
// Renderers place edges differently by a fraction of a pixel; with a shift radius a pixel also
// counts as matching when a pixel that near it in the other picture matches, so edges may move
// but nothing may appear, vanish or change colour. The report says by how much they differ, and
// a difference picture can be written to look at.

#include <memory>
#include <string>

#include "engine/render/Image.h"

namespace eng {

struct ImageDifference {
    bool sameSize = false;
    int differingPixels = 0;           ///< pixels with a channel off by more than the tolerance
    double differingShare = 0;         ///< differingPixels over all pixels
    int largestChannelDifference = 0;  ///< over the differing pixels
    /// Whether the pictures match under the share limit.
    bool Within(double maxDifferingShare) const { return sameSize && differingShare <= maxDifferingShare; }
    /// "12 of 518400 pixels (0.002 %) differ by more than 24; largest difference 200".
    std::string Describe(int tolerance) const;
};

class ImageCompare {
public:
    /// Pictures of one renderer differ by rounding alone: a channel by this much, nothing moves.
    static constexpr int SAME_RENDERER_TOLERANCE = 2;
    /// Whether two pictures of the same renderer match: no pixel off by more than
    /// SAME_RENDERER_TOLERANCE, no shift allowed, no share of differing pixels forgiven.
    static bool SameRendererMatch(const Image& a, const Image& b, ImageDifference* difference = nullptr);

    /// Compares channel by channel (alpha included) with a per-channel tolerance (0..255),
    /// letting edges shift by up to shiftRadius pixels.
    static ImageDifference Compare(const Image& a, const Image& b, int tolerance, int shiftRadius = 0);
    /// A picture of where they differ: red where beyond the tolerance, a faded copy of a elsewhere.
    static std::shared_ptr<Image> DifferenceImage(const Image& a, const Image& b, int tolerance, int shiftRadius = 0);
};

}  // namespace eng
