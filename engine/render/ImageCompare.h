#pragma once
// Picture comparison for golden-image tests: two pictures match when they have the same size and
// at most maxDifferingShare of their pixels differ by more than `tolerance` in some channel.
// The report says by how much they differ, and a difference picture can be written to look at.

#include <memory>
#include <string>

#include "engine/render/Image.h"

namespace eng {

struct ImageDifference {
    bool sameSize = false;
    int differingPixels = 0;   ///< pixels with a channel off by more than the tolerance
    double differingShare = 0; ///< differingPixels over all pixels
    int largestChannelDifference = 0;
    /// Whether the pictures match under the share limit.
    bool Within(double maxDifferingShare) const { return sameSize && differingShare <= maxDifferingShare; }
    /// "12 of 518400 pixels (0.002 %) differ by more than 24; largest difference 200".
    std::string Describe(int tolerance) const;
};

class ImageCompare {
public:
    /// Compares channel by channel (alpha included) with a per-channel tolerance (0..255).
    static ImageDifference Compare(const Image& a, const Image& b, int tolerance);
    /// A picture of where they differ: red where beyond the tolerance, a faded copy of a elsewhere.
    static std::shared_ptr<Image> DifferenceImage(const Image& a, const Image& b, int tolerance);
};

}  // namespace eng
